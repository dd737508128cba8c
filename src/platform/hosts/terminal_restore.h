// The terminal handed back as it was found, however the game ends: by its
// own quit (through curses), or by any signal whose default is to end the
// program, from a handler where curses cannot be called.
#pragma once

// Before curses changes anything: the terminal's modes as found.
void save_terminal_modes();

// Once curses has the terminal: notes the escapes that leave its
// full-screen mode (taken from the terminal description), and from now on
// every signal that would end the program hands the terminal back first and
// then ends it by the same signal. A signal that whoever started the game
// chose to ignore (nohup) stays ignored. farewell (may be empty) is written
// on the terminal once it is handed back.
void take_over_terminal(const char* farewell);

// Curses has handed the terminal back (endwin): writes the farewell.
void terminal_handed_back();

// The terminal has gone (its input reports an end or an error): the game
// ends as on Ctrl+C, by SIGINT.
[[noreturn]] void end_as_interrupted();
