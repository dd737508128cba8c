// The processor's own time. On a PC of the game's time the computer's
// search took a visible while, and the candidate frames stayed on the board
// that long; an emulated PC far faster than that lets the same time pass.
#pragma once
#include <cstdint>

// The program has just done work that takes this many cycles on the PC of
// the game's time (cycles as DOSBox counts them: at cycles=fixed N it runs
// N of them in a millisecond). A real PC has spent that time already; an
// emulated PC lets it pass at its own speed, the screen shown meanwhile and
// keys typed meanwhile kept in the keyboard buffer.
void spend_cycles(uint32_t cycles);
