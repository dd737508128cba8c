// The 8 x 16 character cells the web page draws the text display with: all
// 256 codes of code page 437, so the board's box-drawing and block characters
// join as on a VGA screen. One byte a pixel line from the top, most
// significant bit leftmost.
#pragma once
#include <cstdint>

constexpr int TEXT_CELL_HEIGHT = 16;

extern const uint8_t TEXT_FONT[256][TEXT_CELL_HEIGHT];
