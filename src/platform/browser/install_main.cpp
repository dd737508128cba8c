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
#include "platform/pc/pc_memory.h"

// The page's memory holds the whole binary at once.
void* memory_allocate(uint32_t length) { return std::malloc(length > 0 ? length : 1); }

int main() {
    machine_reset(MODE_TEXT_COLOUR);
    set_host(&browser_host());
    speak_screen_area(TextArea{0, 0, TEXT_COLUMNS, TEXT_ROWS});
    run_installer();
}
