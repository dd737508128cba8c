// The pointer through the mouse driver's INT 33h: reset (AX = 0, which also
// says whether a driver is there and fits its ranges to the video mode),
// show and hide (AX = 1, 2), the motion counters (AX = 0Bh), and the left
// button's press information (AX = 5: how many presses since the last call,
// and where the last was; several between two looks count as one).
// The driver gives mode 6's pixels, and in text mode the same 640 x 200
// space in multiples of 8: the point the game takes, as it is.
#include "platform/pc/pc_pointer.h"

#include "bios.h"
#include "dos_machine.h"
#include "platform/pc/pc_video.h"

namespace {

constexpr uint16_t MOUSE_VECTOR_OFFSET = 0x33 * 4;
constexpr uint8_t IRET = 0xCF;
constexpr uint8_t NO_MODE = 0xFF;

uint8_t reset_for_mode = NO_MODE;  // the video mode the driver was last reset in
bool driver_present = false;
// The pointer is drawn only once the mouse has been moved or pressed, so a
// player on the keyboard sees the screen as it always was.
bool mouse_used = false;
bool pointer_shown = false;
bool press_waiting = false;
PointerPress waiting_press{};

// An empty vector, or one that points at a bare IRET, is no driver: calling
// it would run whatever happens to be there.
bool vector_has_driver() {
    const uint32_t vector = far_read_dword(0, MOUSE_VECTOR_OFFSET);
    if (vector == 0) return false;
    const auto segment = static_cast<uint16_t>(vector >> 16);
    const auto offset = static_cast<uint16_t>(vector & 0xFFFF);
    return far_read(segment, offset) != IRET;
}

uint32_t call_mouse(uint32_t function, uint32_t bx = 0) {
    Registers r;
    r.eax = function;
    r.ebx = bx;
    call_interrupt<0x33>(r);
    return r.eax;
}

// Resets the driver whenever the video mode has changed since the last
// reset, so its ranges and its pointer suit the screen shown.
bool driver_ready() {
    const uint8_t mode = bios_get_mode();
    if (mode == reset_for_mode) return driver_present;
    reset_for_mode = mode;
    press_waiting = false;
    pointer_shown = false;  // a reset hides it
    driver_present = vector_has_driver() && low_word(call_mouse(0x0000)) == 0xFFFF;
    return driver_present;
}

void take_presses() {
    if (press_waiting || !driver_ready()) return;
    Registers r;
    r.eax = 0x0005;
    r.ebx = 0;  // the left button
    call_interrupt<0x33>(r);
    if (low_word(r.ebx) == 0) return;
    mouse_used = true;
    const uint16_t x = low_word(r.ecx), y = low_word(r.edx);
    if (x >= POINTER_WIDTH || y >= POINTER_HEIGHT) return;
    waiting_press = PointerPress{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    press_waiting = true;
}

}  // namespace

bool pointer_press_waiting() {
    take_presses();
    return press_waiting;
}

bool read_pointer_press(PointerPress& press) {
    take_presses();
    if (!press_waiting) return false;
    press = waiting_press;
    press_waiting = false;
    return true;
}

void show_pointer_while_waiting(bool waiting) {
    if (!driver_ready()) return;
    if (!waiting) {
        if (pointer_shown) call_mouse(0x0002);
        pointer_shown = false;
        return;
    }
    if (!mouse_used) {
        // Function 0Bh: the motion since the last call, in CX and DX.
        Registers r;
        r.eax = 0x000B;
        call_interrupt<0x33>(r);
        mouse_used = low_word(r.ecx) != 0 || low_word(r.edx) != 0;
    }
    if (mouse_used && !pointer_shown) {
        call_mouse(0x0001);
        pointer_shown = true;
    }
}
