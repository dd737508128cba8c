// The pointer's presses on the emulated PC: the host puts them into the
// machine as it puts keys, and the program takes them one by one.
#include "platform/pc/pc_pointer.h"

#include "host.h"
#include "machine.h"

bool pointer_press_waiting() {
    Machine& pc = machine();
    show_screen(pc);
    if (pc.press_count == 0) host().poll_input(pc);
    return pc.press_count > 0;
}

bool read_pointer_press(PointerPress& press) {
    Machine& pc = machine();
    if (pc.press_count == 0) return false;
    press = pc.presses[pc.press_head];
    pc.press_head = static_cast<uint8_t>((pc.press_head + 1) % PRESS_BUFFER_SIZE);
    --pc.press_count;
    return true;
}
