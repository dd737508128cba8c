// Time as the game sees it: blocking waits and the calendar clock.
#pragma once
#include <cstdint>

// Blocks for the given number of milliseconds; keys typed meanwhile stay
// in the keyboard buffer.
void wait_ms(uint16_t milliseconds);
// The calendar time in whole seconds, as the C library's time() gives it.
uint32_t calendar_seconds();
