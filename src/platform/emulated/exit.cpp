// The program's end (DOS function 4Ch), carried out by the host.
#include "platform/pc/pc_exit.h"

#include <cstdlib>

#include "host.h"
#include "machine.h"

void program_exit(uint8_t code) {
    host().end_program(machine(), code);
    // A host must not come back from ending the program; if one did, the
    // program would run on past its own end.
    std::abort();
}
