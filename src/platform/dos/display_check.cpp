// Whether the PC can show the graphics the install block asks for: a CGA
// graphics mode 6 (CGA, EGA, VGA). A monochrome adapter (MDA, Hercules)
// starts in mode 7 and its BIOS refuses mode 6 without a word, which would
// leave the player with the panel's texts and no board. The game then plays
// in text mode, in the mode it found, and says why first; the install block
// stays as the installer wrote it.
#include "platform/pc/pc_console.h"
#include "platform/pc/pc_timer.h"
#include "platform/pc/pc_video.h"
#include "platform/pc/program.h"

namespace {

constexpr uint8_t MONOCHROME_TEXT = 7;
constexpr uint8_t CGA_HIRES = 6;
constexpr uint16_t NOTICE_MS = 2000;
constexpr char NOTICE[] = "QUORVEL: this display has no CGA graphics (mode 6); playing in text mode.\r\n";

bool has_cga_graphics() {
    const uint8_t start_mode = bios_get_mode();
    if (start_mode == MONOCHROME_TEXT) return false;
    bios_set_mode(CGA_HIRES);
    const bool set = bios_get_mode() == CGA_HIRES;
    bios_set_mode(start_mode);
    return set;
}

}  // namespace

// Asked only when the install block asks for graphics.
bool display_forced_text() {
    if (has_cga_graphics()) return false;
    console_write(NOTICE, sizeof NOTICE - 1);
    wait_ms(NOTICE_MS);
    return true;
}
