// What a program that takes the terminal over must hand back, however it
// ends: one list of restore actions, run at exit and on every signal whose
// default would end the program, for the game's terminal host and the
// installer alike.
#pragma once

// A restore action runs from a signal handler too: it makes only
// async-signal-safe calls and does nothing when run a second time.
using RestoreAction = void (*)();

// Adds action to the list (once, however often it is added). Exit runs the
// list, and from then on every signal that would
// end the program runs it and then ends the program by the same signal. A
// signal that whoever started the program chose to ignore (nohup) stays
// ignored, except a crash's: ignoring those is no choice.
void restore_at_exit(RestoreAction action);

// Runs every action on the list, the last added first.
void run_restore_actions();
