// The program the emulated PC runs, defined by the game (its main). The
// platform's start-up picks a host and calls it; it ends only through
// program_exit().
#pragma once

[[noreturn]] void program_main();
