// The pointer, as a mouse driver's INT 33h gives it to a program: the
// button presses made since the program last asked, each at the point it
// was made on in the driver's own coordinates. Those are the pixels of
// mode 6 (x 0..639, y 0..199); in text mode the driver keeps the same
// 640 x 200 space, a text cell 8 x 8 of it. Only presses count: no drag,
// no hover. Every key wait (wait_for_key in pc_keyboard.h) also ends on a
// press.
#pragma once
#include <cstdint>

constexpr int16_t POINTER_WIDTH = 640;
constexpr int16_t POINTER_HEIGHT = 200;
constexpr int16_t POINTER_CELL = 8;  // a text cell's size in the pointer's space

struct PointerPress {
    int16_t x;  // 0..POINTER_WIDTH - 1
    int16_t y;  // 0..POINTER_HEIGHT - 1
};

// The text cell under a press, 1-based as the screen's positions are.
inline int16_t press_column(PointerPress press) { return static_cast<int16_t>(press.x / POINTER_CELL + 1); }
inline int16_t press_row(PointerPress press) { return static_cast<int16_t>(press.y / POINTER_CELL + 1); }

// True when a press is waiting; does not take it.
bool pointer_press_waiting();
// Takes the oldest press not yet taken; false when there is none.
bool read_pointer_press(PointerPress& press);
