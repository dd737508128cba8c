// The keyboard through INT 16h: the key test (AH = 01h) and the key read
// (AH = 00h), which gives an extended key as AL = 0 with its scan code in AH;
// the game takes that as two bytes, 0 and then the scan code. The key wait
// also ends on a press of the pointer (pointer.cpp).
#include "platform/pc/pc_keyboard.h"

#include "bios.h"
#include "dos_machine.h"
#include "platform/pc/pc_pointer.h"

namespace {

bool scan_code_waiting = false;
uint8_t waiting_scan_code = 0;

// A read needs a key itself; a press does not end this wait.
void wait_for_key_alone() {
    // The keyboard's interrupt ends the halt.
    while (!key_waiting()) halt_until_interrupt();
}

}  // namespace

bool key_waiting() {
    if (scan_code_waiting) return true;
    Registers r;
    r.eax = 0x0100;
    call_interrupt<0x16>(r);
    return !r.zero;
}

void wait_for_key() {
    if (key_waiting()) return;
    // The keyboard's or the mouse's interrupt, or the timer's tick, ends the halt.
    while (!key_waiting() && !pointer_press_waiting()) {
        show_pointer_while_waiting(true);
        halt_until_interrupt();
    }
    show_pointer_while_waiting(false);
}

uint8_t read_key() {
    if (scan_code_waiting) {
        scan_code_waiting = false;
        return waiting_scan_code;
    }
    wait_for_key_alone();
    Registers r;
    r.eax = 0x0000;
    call_interrupt<0x16>(r);
    const uint8_t character = low_byte(r.eax);
    if (character == 0) {
        scan_code_waiting = true;
        waiting_scan_code = high_byte(r.eax);
    }
    return character;
}
