// The BIOS keyboard buffer: INT 16h's key test and key read. A program that
// waits for a key sleeps on the host instead of spinning.
#include "platform/pc/pc_keyboard.h"

#include "host.h"
#include "machine.h"

namespace {

// A read of a key alone: presses made meanwhile have no reader here and are
// let go, as a mouse driver's count is cleared by the next program to ask.
void sleep_until_key(Machine& pc) {
    show_screen(pc);
    while (pc.key_count == 0) {
        pc.press_count = 0;
        host().wait_for_input(pc);
    }
}

// The key wait proper, which a press also ends.
void sleep_until_input(Machine& pc) {
    show_screen(pc);
    while (!machine_has_input(pc)) host().wait_for_input(pc);
}

}  // namespace

bool key_waiting() {
    Machine& pc = machine();
    show_screen(pc);
    if (pc.key_count == 0) host().poll_input(pc);
    return pc.key_count > 0;
}

uint8_t read_key() {
    Machine& pc = machine();
    sleep_until_key(pc);
    const uint8_t key = pc.keys[pc.key_head];
    pc.key_head = static_cast<uint16_t>((pc.key_head + 1) % KEY_BUFFER_SIZE);
    --pc.key_count;
    return key;
}

void wait_for_key() { sleep_until_input(machine()); }
