// The text screen's cells in the colours a PC gives their attribute bytes
// (07h: light grey on black), whatever the terminal's own theme; on a
// terminal without colours, in its own colours with bold, underline,
// reverse and blink standing in.
#pragma once
#include <curses.h>

#include <cstdint>

struct CellLook {
    attr_t attributes;
    short pair;  // 0: the terminal's own colours
};

// After curses has started: uses the terminal's colours if it has any, and
// makes the cells curses clears (around and outside the PC's screen)
// light grey on black.
void start_pc_colours();

CellLook cell_look(uint8_t attribute, bool monochrome);
