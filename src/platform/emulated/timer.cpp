// Blocking waits and the calendar clock, both kept by the host.
#include "platform/pc/pc_timer.h"

#include "host.h"
#include "machine.h"

void wait_ms(uint16_t milliseconds) {
    Machine& pc = machine();
    pc.clock_ms += milliseconds;
    show_screen(pc);
    host().pass_time(pc, milliseconds);
}

uint32_t calendar_seconds() { return host().calendar_seconds(); }
