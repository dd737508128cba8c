// The square cursor of the person's turn and of the set-up editor, moved by
// the keypad's eight direction keys.
#pragma once
#include <cstdint>

// Moves by the scan code of an extended key. Column and row are limited to
// 1..8 each on its own, so a diagonal at an edge slides along it and one out
// of a corner does nothing; other scan codes do nothing.
void move_board_cursor(int16_t& column, int16_t& row, uint8_t scan_code);
