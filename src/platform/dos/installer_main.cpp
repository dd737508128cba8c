// INSTALL.EXE on DOS: the installer's work (installer/installer.cpp) with
// its menu on DOS's standard output and its keys from DOS's standard input,
// so that INSTALL < KEYS.TXT > OUT.TXT works. QUORVEL.EXE is held in the
// free part of the program's own segment (platform/dos/memory.cpp).
#include "bios.h"
#include "dos_machine.h"
#include "installer/installer.h"
#include "platform/pc/pc_console.h"
#include "platform/pc/pc_exit.h"
#include "platform/pc/pc_keyboard.h"

namespace {

constexpr uint16_t STANDARD_INPUT = 0;
constexpr uint16_t STANDARD_OUTPUT = 1;

void write_out(const char* bytes, uint16_t length) {
    Registers r;
    r.eax = 0x4000;
    r.ebx = STANDARD_OUTPUT;
    r.ecx = length;
    r.edx = near_offset(bytes);
    call_interrupt<0x21>(r);
}

// True once a redirected standard input is used up (IOCTL 4406h says a
// file is at its end; a keyboard is never at its end).
bool input_ended() {
    Registers device;
    device.eax = 0x4400;
    device.ebx = STANDARD_INPUT;
    call_interrupt<0x21>(device);
    if (device.carry || (device.edx & 0x80) != 0) return false;
    Registers status;
    status.eax = 0x4406;
    status.ebx = STANDARD_INPUT;
    call_interrupt<0x21>(status);
    return !status.carry && low_byte(status.eax) == 0;
}

}  // namespace

// Standard output, byte for byte.
void console_write(const char* bytes, uint16_t length) { write_out(bytes, length); }

// One key without echo and without DOS's Ctrl+C check (function 07h), so
// Ctrl+C is a key like any other that the menu ignores: an extended key
// comes as 0 and then its scan code, each a key of its own. The end of a
// redirected input leaves without saving, as 4 does.
uint8_t read_key() {
    if (input_ended()) program_exit(0);
    Registers r;
    r.eax = 0x0700;
    call_interrupt<0x21>(r);
    return low_byte(r.eax);
}

void program_exit(uint8_t code) { dos_machine_end(code); }

void dos_start() {
    dos_machine_start(Waits::NONE);
    run_installer();
}
