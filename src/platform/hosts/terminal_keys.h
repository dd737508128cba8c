// The terminal's keys as a PC's keyboard gives them: curses' function keys
// as scan codes, and the key sequences that terminal descriptions leave out.
#pragma once
#include <curses.h>

// The PC scan code of a curses function key that arrives on a PC as 0 and
// then that code; -1 for a key the PC has no match for.
int curses_scan_code(wint_t key);

// Teaches curses the key sequences the terminal description leaves out;
// what it does say wins.
void define_extra_keys();
