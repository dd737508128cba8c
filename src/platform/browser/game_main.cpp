// The start of the game on the web page: the emulated PC powered on in the
// colour text mode of a PC's start-up, shown by the browser host. The page
// has set up the game's folder (QUORVEL.GAM in the browser's storage) and
// loaded the game's binary, install block included, before this runs.
#include "platform/browser/browser_host.h"
#include "platform/emulated/host.h"
#include "platform/emulated/machine.h"
#include "platform/pc/program.h"

int main() {
    machine_reset(MODE_TEXT_COLOUR);
    set_host(&browser_host());
    // The speed the page chose (its control, or ?cycles= in the address).
    machine().cycles_per_ms = page_speed();
    program_main();
}
