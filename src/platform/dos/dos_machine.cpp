// The start and end shared by the DOS programs.
#include "dos_machine.h"

#include "bios.h"
#include "clock.h"
#include "platform/pc/pc_speaker.h"
#include "platform/pc/program.h"

using Constructor = void (*)();
extern "C" Constructor __init_array_start[];
extern "C" Constructor __init_array_end[];

void dos_machine_start() {
    for (Constructor* c = __init_array_start; c != __init_array_end; ++c) (*c)();
    clock_start();
}

void dos_machine_end(uint8_t code) {
    speaker_off();
    clock_stop();
    Registers r;
    r.eax = word_of(0x4C, code);
    call_interrupt<0x21>(r);
    for (;;) halt_until_interrupt();
}

// A real PC has the display its installer was told of: the game plays in the
// mode the install block asks for.
bool display_forced_text() { return false; }
