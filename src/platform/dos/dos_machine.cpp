// The start and end shared by the DOS programs.
#include "dos_machine.h"

#include "bios.h"
#include "clock.h"
#include "platform/pc/pc_speaker.h"

using Constructor = void (*)();
extern "C" Constructor __init_array_start[];
extern "C" Constructor __init_array_end[];
// The two handlers of crt0.S.
extern "C" void ignore_break();
extern "C" void fail_critical_error();

namespace {

constexpr uint8_t BREAK_VECTOR = 0x23;
constexpr uint8_t CRITICAL_ERROR_VECTOR = 0x24;

bool clock_started = false;
uint8_t break_checking = 0;  // DOS's BREAK setting as the program found it

void set_vector(uint8_t vector, void (*handler)()) {
    Registers r;
    r.eax = word_of(0x25, vector);
    r.edx = near_offset(reinterpret_cast<const void*>(handler));
    call_interrupt<0x21>(r);
}

// Function 33h: BREAK, whether DOS looks for Ctrl+C at every call rather
// than only at its keyboard and screen calls, which the programs do not
// make (the game) or make with the key read that never looks (INSTALL).
uint8_t set_break_checking(uint8_t on) {
    Registers r;
    r.eax = 0x3300;
    call_interrupt<0x21>(r);
    const uint8_t was = low_byte(r.edx);
    r = Registers{};
    r.eax = 0x3301;
    r.edx = on;
    call_interrupt<0x21>(r);
    return was;
}

}  // namespace

void dos_machine_start(Waits waits) {
    for (Constructor* c = __init_array_start; c != __init_array_end; ++c) (*c)();
    // DOS puts both vectors back from the PSP when the program ends. With
    // BREAK off as well, a Ctrl+C typed while the game thinks is not even
    // echoed as "^C" over its screen: the game reads it as a key it ignores.
    set_vector(BREAK_VECTOR, ignore_break);
    set_vector(CRITICAL_ERROR_VECTOR, fail_critical_error);
    break_checking = set_break_checking(0);
    if (waits == Waits::EXACT) {
        clock_start();
        clock_started = true;
    }
}

void dos_machine_end(uint8_t code) {
    speaker_off();
    if (clock_started) clock_stop();
    set_break_checking(break_checking);
    Registers r;
    r.eax = word_of(0x4C, code);
    call_interrupt<0x21>(r);
    for (;;) halt_until_interrupt();
}
