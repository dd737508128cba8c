// The game's two sound cues: a move and an illegal key.
#pragma once
#include <cstdint>

constexpr int16_t MOVE_CUE_HERTZ = 440, MOVE_CUE_MS = 80;
constexpr int16_t ILLEGAL_CUE_HERTZ = 100, ILLEGAL_CUE_MS = 300;

// Sounds the speaker at frequency for duration milliseconds when the sound
// is on, and waits as long either way.
void sound_cue(int16_t frequency, int16_t duration);
