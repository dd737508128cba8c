// The DOS test build of the game: the same program on the same BIOS, but
// with the headless PC's keyboard and clock, so that a run in DOSBox can be
// compared byte for byte with the headless host. Keys come from SCRIPT.KEY,
// each with the virtual time it is typed at; waits pass virtual time at
// once; the calendar starts at 0 seconds. When the program waits for a key
// with the script used up, passes the script's time limit or ends, the 16 KB
// of video memory (from B000h in the monochrome mode 7) go to VIDEO.BIN and
// the program ends in the video mode it started in, ready for the next test
// run. Characters are drawn
// in mode 6 from the headless PC's font instead of the machine's own.
//
// SCRIPT.KEY, little-endian: the time limit in ms (4 bytes), the number of
// keys (2 bytes), then per key its time in ms (4 bytes) and its byte.
#include "bios.h"
#include "dos_file.h"
#include "dos_machine.h"
#include "platform/emulated/font8x8.h"
#include "platform/pc/pc_exit.h"
#include "platform/pc/pc_file.h"
#include "platform/pc/pc_keyboard.h"
#include "platform/pc/pc_timer.h"
#include "platform/pc/pc_video.h"
#include "platform/pc/program.h"

namespace {

constexpr uint16_t MAX_KEYS = 256;
constexpr uint16_t VIDEO_SEGMENT = 0xB800;
// A monochrome adapter (mode 7) keeps its text at B000h.
constexpr uint16_t MONOCHROME_SEGMENT = 0xB000;
constexpr uint8_t MODE_MONOCHROME = 7;
constexpr uint16_t VIDEO_BYTES = 0x4000;
constexpr uint8_t FONT_VECTOR = 0x43;
constexpr uint8_t MODE_CGA_HIRES = 6;

struct ScriptedKey {
    uint32_t at_ms;
    uint8_t key;
};

ScriptedKey script[MAX_KEYS];
uint16_t key_count = 0;
uint16_t delivered = 0;  // keys whose time has come, in script order
uint16_t next_read = 0;
uint32_t now_ms = 0;
uint32_t time_limit_ms = 0;
uint8_t font[256][8];
uint8_t start_mode = 3;

uint32_t little_endian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

void load_script() {
    const int16_t handle = file_open("SCRIPT.KEY", FILE_READ);
    if (handle < 0) return;
    uint8_t header[6];
    if (file_read(handle, header, 6) == 6) {
        time_limit_ms = little_endian(header, 4);
        const uint32_t count = little_endian(header + 4, 2);
        uint8_t record[5];
        while (key_count < count && key_count < MAX_KEYS && file_read(handle, record, 5) == 5) {
            script[key_count].at_ms = little_endian(record, 4);
            script[key_count].key = record[4];
            ++key_count;
        }
    }
    file_close(handle);
}

[[noreturn]] void dump_video_and_end(uint8_t code) {
    const int16_t handle = file_create("VIDEO.BIN");
    const uint16_t segment = bios_get_mode() == MODE_MONOCHROME ? MONOCHROME_SEGMENT : VIDEO_SEGMENT;
    uint8_t chunk[512];
    for (uint16_t offset = 0; offset < VIDEO_BYTES; offset += sizeof chunk) {
        for (uint16_t i = 0; i < sizeof chunk; ++i) chunk[i] = far_read(segment, offset + i);
        file_write(handle, chunk, sizeof chunk);
    }
    file_close(handle);
    bios_set_mode(start_mode);
    dos_machine_end(code);
}

void deliver_due_keys() {
    while (delivered < key_count && script[delivered].at_ms <= now_ms) ++delivered;
}

void advance_to(uint32_t time_ms) {
    if (time_ms > now_ms) now_ms = time_ms;
    if (now_ms > time_limit_ms) dump_video_and_end(0);
}

}  // namespace

void dos_start() {
    dos_machine_start(Waits::NONE);
    start_mode = bios_get_mode();
    load_script();
    for (int code = 0; code < 256; ++code) {
        const uint8_t* glyph = font_glyph(static_cast<uint8_t>(code));
        for (int line = 0; line < 8; ++line) font[code][line] = glyph[line];
    }
    program_main();
}

void after_mode_set(uint8_t mode) {
    if (mode != MODE_CGA_HIRES) return;
    // Function 25h points the graphics font vector at the headless PC's font.
    Registers r;
    r.eax = word_of(0x25, FONT_VECTOR);
    r.edx = near_offset(font);
    call_interrupt<0x21>(r);
}

void program_exit(uint8_t code) { dump_video_and_end(code); }

bool key_waiting() {
    deliver_due_keys();
    return next_read < delivered;
}

void wait_for_key() {
    deliver_due_keys();
    if (next_read < delivered) return;
    if (delivered == key_count) dump_video_and_end(0);
    advance_to(script[delivered].at_ms);
    deliver_due_keys();
}

uint8_t read_key() {
    wait_for_key();
    return script[next_read++].key;
}

void wait_ms(uint16_t milliseconds) {
    advance_to(now_ms + milliseconds);
    deliver_due_keys();
}

uint32_t calendar_seconds() { return now_ms / 1000; }
