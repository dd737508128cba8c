// The program the emulated PC runs, defined by the game (its main). The
// platform's start-up picks a host and calls it; it ends only through
// program_exit().
#pragma once

[[noreturn]] void program_main();

// True when the install block asks for graphics and the machine has no
// display to show them: the program then plays in text mode, while the block
// keeps what the installer wrote.
bool display_forced_text();
