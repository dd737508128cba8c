// What the page gives screen readers: the characters on a stretch of the
// emulated PC's screen, as plain text.
#pragma once
#include <cstdint>

struct Machine;

// A block of text cells, 0-based.
struct TextArea {
    uint8_t column;
    uint8_t row;
    uint8_t width;
    uint8_t rows;
};

// Room for the whole screen: 25 lines of 80 characters and their line ends.
constexpr int SCREEN_TEXT_SIZE = 25 * 81 + 1;

// The area's characters into text, a line end after each row and no blanks
// at the end of a line. A cell reads as the BIOS reads it (in the graphics
// mode the printable character whose glyph it shows); a drawing or a
// character outside printable ASCII reads as a blank.
void read_screen_text(const Machine& pc, TextArea area, char (&text)[SCREEN_TEXT_SIZE]);
