// The 8 x 8 character cells the BIOS draws in mode 6: printable ASCII only,
// one byte a pixel line from the top, most significant bit leftmost.
#pragma once
#include <cstdint>

constexpr uint8_t FONT_FIRST = 32;
constexpr uint8_t FONT_LAST = 126;
constexpr int FONT_GLYPHS = FONT_LAST - FONT_FIRST + 1;

// Generated from the drawings in tools/font/.
extern const uint8_t FONT_8X8[FONT_GLYPHS][8];

// The glyph of a character code. Codes outside printable ASCII have no
// drawing of their own and show as a hollow box, so a stray one is seen.
const uint8_t* font_glyph(uint8_t code);
// The character whose glyph is exactly these eight lines (a blank cell is
// 32), or 0 when none is.
uint8_t font_match(const uint8_t lines[8]);
