// The installer on the web page: its work (installer/installer.cpp) on the
// emulated PC in the colour text mode, shown by the browser host, its keys
// from the PC's keyboard buffer and QUORVEL.EXE from the page's folder, where
// the page has put the game's binary as the browser keeps it.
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
    run_installer();
}
