// The PC speaker of the live hosts: a square wave played through SDL audio.
// Without an audio device no tone sounds; the game's waits still give each
// cue its full length.
#pragma once
#include <cstdint>

// Opens the default audio device (SDL's audio subsystem only); false when
// there is none, and the speaker then stays silent.
bool live_audio_open();
// The speaker's new state: 0 is off, else the tone in hertz. A tone sounds
// from this call until the next one, to the sample.
void live_audio_speaker(uint16_t hertz);
// Whether the audio device is open, so that tones sound.
bool live_audio_is_open();
void live_audio_close();
