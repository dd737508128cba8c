// The installer on the web page: its work (installer/installer.cpp) on the
// emulated PC in the colour text mode, shown by the browser host, its keys
// from the PC's keyboard buffer and QUORVEL.EXE from the page's folder, where
// the page has put the served game's binary with the player's display and
// sound; the page keeps only those two bytes of what the installer writes.
#include <cstdlib>

#include "installer/installer.h"
#include "platform/browser/browser_host.h"
#include "platform/emulated/host.h"
#include "platform/emulated/machine.h"
#include "platform/emulated/teletype.h"
#include "platform/pc/pc_console.h"
#include "platform/pc/pc_memory.h"

// The installer writes its lines as C's text mode does on DOS: each line end
// reaches the screen as CR LF. (Taking the place of the emulated PC's
// byte-for-byte console.)
void console_write(const char* bytes, uint16_t length) {
    Machine& pc = machine();
    const char* const end = bytes + length;
    for (const char* line = bytes; line < end;) {
        const char* line_end = line;
        while (line_end < end && *line_end != '\n') ++line_end;
        teletype_write(pc, line, static_cast<uint16_t>(line_end - line));
        if (line_end == end) break;
        teletype_write(pc, "\r\n", 2);
        line = line_end + 1;
    }
}

// The page's memory holds the whole binary at once.
void* memory_allocate(uint32_t length) { return std::malloc(length > 0 ? length : 1); }

int main() {
    machine_reset(MODE_TEXT_COLOUR);
    set_host(&browser_host());
    speak_screen_area(TextArea{0, 0, TEXT_COLUMNS, TEXT_ROWS});
    run_installer();
}
