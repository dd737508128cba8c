// The pointer, as a mouse driver's INT 33h gives it to a program: whether
// there is one, and the button presses made since the program last asked,
// each at the text cell it was made on (column 1..80, row 1..25; in
// graphics a cell is 8 x 8 pixels). Only presses count: no drag, no hover.
// Every key wait (wait_for_key in pc_keyboard.h) also ends on a press.
#pragma once
#include <cstdint>

struct PointerPress {
    uint8_t column;
    uint8_t row;
};

// Whether the machine has a pointer at all.
bool pointer_present();
// True when a press is waiting; does not take it.
bool pointer_press_waiting();
// Takes the oldest press not yet taken; false when there is none.
bool read_pointer_press(PointerPress& press);
