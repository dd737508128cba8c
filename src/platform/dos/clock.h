// Time finer than the BIOS tick: the tick count the BIOS keeps at 0040:006Ch
// together with how far timer channel 0 has counted down in the current tick,
// in counts of its 1,193,182 Hz input clock.
#pragma once
#include <cstdint>

constexpr uint32_t PIT_HERTZ = 1193182;
constexpr uint32_t COUNTS_PER_TICK = 65536;

struct ClockReading {
    uint32_t ticks;  // BIOS ticks since midnight
    uint16_t part;   // counts since the last tick began
};

// Channel 0 counts down once per tick in mode 2 (the BIOS leaves it in mode 3,
// in which it counts twice per tick in steps of 2 and so cannot be read as a
// fraction of the tick); clock_stop puts mode 3 back.
void clock_start();
void clock_stop();

ClockReading read_clock();
// Counts from one reading to a later one, across midnight too; good for an
// hour.
uint32_t counts_between(ClockReading from, ClockReading to);
// Counts left before the timer's next tick.
inline uint32_t counts_to_next_tick(ClockReading now) { return COUNTS_PER_TICK - now.part; }

// Milliseconds as counts, without 64-bit arithmetic.
inline uint32_t counts_of_ms(uint16_t milliseconds) {
    return milliseconds * (PIT_HERTZ / 1000) + milliseconds * (PIT_HERTZ % 1000) / 1000;
}
