// The PC speaker: a square wave of a frequency, on until switched off.
#pragma once
#include <cstdint>

void speaker_on(uint16_t hertz);
void speaker_off();
