// Reading the BIOS tick count and timer channel 0 as one clock.
#include "clock.h"

#include "bios.h"

namespace {

constexpr uint16_t BIOS_DATA_SEGMENT = 0x0040;
constexpr uint16_t TICK_COUNT_OFFSET = 0x006C;
constexpr uint32_t TICKS_PER_DAY = 0x1800B0;

constexpr uint16_t PIT_CHANNEL_0 = 0x40;
constexpr uint16_t PIT_CONTROL = 0x43;
// Channel 0, low then high byte, mode 2 (rate generator) or mode 3 (square
// wave), binary; the divisor 0 stands for 65536, the BIOS's own.
constexpr uint8_t CHANNEL_0_MODE_2 = 0x34;
constexpr uint8_t CHANNEL_0_MODE_3 = 0x36;
constexpr uint8_t LATCH_CHANNEL_0 = 0x00;

void set_channel_0(uint8_t mode) {
    port_out(PIT_CONTROL, mode);
    port_out(PIT_CHANNEL_0, 0);
    port_out(PIT_CHANNEL_0, 0);
}

uint32_t bios_ticks() { return far_read_dword(BIOS_DATA_SEGMENT, TICK_COUNT_OFFSET); }

uint16_t channel_0_count() {
    port_out(PIT_CONTROL, LATCH_CHANNEL_0);
    const uint8_t low = port_in(PIT_CHANNEL_0);
    const uint8_t high = port_in(PIT_CHANNEL_0);
    return static_cast<uint16_t>(high << 8 | low);
}

}  // namespace

void clock_start() { set_channel_0(CHANNEL_0_MODE_2); }

void clock_stop() { set_channel_0(CHANNEL_0_MODE_3); }

ClockReading read_clock() {
    // The count and the tick must belong together: when the tick moved while
    // the count was latched, the count may be from either side of it.
    for (;;) {
        const uint32_t ticks = bios_ticks();
        const uint16_t count = channel_0_count();
        if (bios_ticks() == ticks) {
            // In mode 2 the count runs from 65536 (read as 0) down to 1.
            return ClockReading{ticks, static_cast<uint16_t>(0x10000 - count)};
        }
    }
}

uint32_t counts_between(ClockReading from, ClockReading to) {
    uint32_t ticks = to.ticks >= from.ticks ? to.ticks - from.ticks : to.ticks + TICKS_PER_DAY - from.ticks;
    return ticks * COUNTS_PER_TICK + to.part - from.part;
}
