// The game's console: the BIOS teletype (INT 10h, AH = 0Eh), which writes at
// the cursor, acts on CR and LF, wraps at column 80 and scrolls below row 25,
// exactly what DOS would do with the game's standard output. Going to the
// BIOS directly keeps DOS's Ctrl+C check, which could end the game without
// its video mode put back, out of the way.
#include "platform/pc/pc_console.h"

#include "bios.h"

namespace {

// In graphics mode the teletype draws in colour BL; in text mode it keeps
// the cell's attribute.
constexpr uint32_t PAGE_0_COLOUR_1 = 0x0001;

}  // namespace

void console_write(const char* bytes, uint16_t length) {
    for (uint16_t index = 0; index < length; ++index) {
        Registers r;
        r.eax = word_of(0x0E, static_cast<uint8_t>(bytes[index]));
        r.ebx = PAGE_0_COLOUR_1;
        call_interrupt<0x10>(r);
    }
}
