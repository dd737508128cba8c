// FONTDUMP.EXE, for the tests: writes the 8 x 8 font the BIOS draws mode 6
// characters with (the table INT 43h points at) to ROM.FNT, and the headless
// PC's font to OWN.FNT, 256 characters of 8 bytes each, so that a screen of
// the real program can be compared with a headless one cell by cell.
#include "bios.h"
#include "dos_file.h"
#include "dos_machine.h"
#include "platform/emulated/font8x8.h"
#include "platform/pc/pc_file.h"
#include "platform/pc/pc_video.h"

namespace {

constexpr uint16_t FONT_BYTES = 256 * 8;
uint8_t table[FONT_BYTES];

void write_file(const char* name) {
    const int16_t handle = file_create(name);
    file_write(handle, table, FONT_BYTES);
    file_close(handle);
}

}  // namespace

void dos_start() {
    dos_machine_start(Waits::NONE);
    const uint8_t start_mode = bios_get_mode();
    bios_set_mode(6);
    Registers r;
    r.eax = 0x3543;  // get the vector in ES:BX
    uint16_t segment = 0;
    asm volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %w0\n\tpopw %%es"
                 : "=r"(segment), "+a"(r.eax), "=b"(r.ebx)
                 :
                 : "memory");
    for (uint16_t i = 0; i < FONT_BYTES; ++i) {
        table[i] = far_read(segment, static_cast<uint16_t>(low_word(r.ebx) + i));
    }
    bios_set_mode(start_mode);
    write_file("ROM.FNT");
    for (int code = 0; code < 256; ++code) {
        const uint8_t* glyph = font_glyph(static_cast<uint8_t>(code));
        for (int line = 0; line < 8; ++line) table[code * 8 + line] = glyph[line];
    }
    write_file("OWN.FNT");
    dos_machine_end(0);
}
