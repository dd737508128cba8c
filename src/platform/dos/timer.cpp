// Waits exact to the millisecond on a PC whose only clock interrupt is the
// BIOS tick, every 55 ms: whole ticks are slept through with HLT; only the
// part of the last tick is watched on timer channel 0. The calendar comes
// from DOS.
#include "platform/pc/pc_timer.h"

#include "bios.h"
#include "calendar.h"
#include "clock.h"

void wait_ms(uint16_t milliseconds) {
    const uint32_t goal = counts_of_ms(milliseconds);
    const ClockReading start = read_clock();
    for (;;) {
        const ClockReading now = read_clock();
        const uint32_t passed = counts_between(start, now);
        if (passed >= goal) return;
        // The next tick wakes the halt before the wait is over; keys typed
        // meanwhile wake it too and stay in the BIOS's buffer.
        if (goal - passed > counts_to_next_tick(now)) halt_until_interrupt();
    }
}

uint32_t calendar_seconds() { return dos_calendar_seconds(); }
