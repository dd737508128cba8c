// QUORVEL.EXE on DOS: the machine's own keyboard, clock and font.
#include "dos_machine.h"
#include "platform/pc/pc_exit.h"
#include "platform/pc/program.h"

void dos_start() {
    dos_machine_start(Waits::EXACT);
    program_main();
}

void program_exit(uint8_t code) { dos_machine_end(code); }
