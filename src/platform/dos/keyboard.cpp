// The keyboard through INT 16h: the key test (AH = 01h) and the key read
// (AH = 00h), which gives an extended key as AL = 0 with its scan code in AH;
// the game takes that as two bytes, 0 and then the scan code.
#include "platform/pc/pc_keyboard.h"

#include "bios.h"

namespace {

bool scan_code_waiting = false;
uint8_t waiting_scan_code = 0;

}  // namespace

bool key_waiting() {
    if (scan_code_waiting) return true;
    Registers r;
    r.eax = 0x0100;
    call_interrupt<0x16>(r);
    return !r.zero;
}

void wait_for_key() {
    // The keyboard's interrupt ends the halt.
    while (!key_waiting()) halt_until_interrupt();
}

uint8_t read_key() {
    if (scan_code_waiting) {
        scan_code_waiting = false;
        return waiting_scan_code;
    }
    wait_for_key();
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
