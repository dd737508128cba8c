// The start and the end every DOS program here shares, and the few points
// where the shipped game and its test build differ.
#pragma once
#include <cstdint>

// Called by the start-up code with the stack and the zeroed data ready.
extern "C" [[noreturn]] void dos_start();

enum class Waits : uint8_t { NONE, EXACT };

// Runs the constructors of static objects; keeps Ctrl+C, Ctrl+Break and
// critical errors from ending the program behind its back; and, for a
// program whose waits are exact (Waits::EXACT), sets the timer up for them.
void dos_machine_start(Waits waits);
// Silences the speaker, gives the timer back to the BIOS as it was, puts
// DOS's Ctrl+C checking back, and ends the program (function 4Ch).
[[noreturn]] void dos_machine_end(uint8_t code);

// What follows a video mode change: nothing, unless a program defines its
// own (the test build points the graphics font at the headless PC's).
void after_mode_set(uint8_t mode);

// Called while the program waits for input (true, at each wake) and once
// the wait is over (false): shows the mouse driver's pointer during the wait
// once the mouse has been used, and hides it before anything is drawn
// (pointer.cpp).
void show_pointer_while_waiting(bool waiting);
