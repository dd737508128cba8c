// The emulated PC's speed: work the program reports in cycles becomes time
// that passes on the host, at the cycles per millisecond the machine is set
// to. What falls short of a millisecond is owed to the next report, so a
// search made of many small pieces takes the whole of its time.
#include "platform/pc/pc_processor.h"

#include "host.h"
#include "machine.h"

void spend_cycles(uint32_t cycles) {
    Machine& pc = machine();
    if (pc.cycles_per_ms == CYCLES_MAX) return;
    pc.cycles_owed += cycles;
    const uint64_t milliseconds = pc.cycles_owed / pc.cycles_per_ms;
    if (milliseconds == 0) return;
    pc.cycles_owed %= pc.cycles_per_ms;
    pc.clock_ms += milliseconds;
    show_screen(pc);
    host().pass_busy_time(pc, static_cast<uint32_t>(milliseconds));
}
