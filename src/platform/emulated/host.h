// What shows the emulated PC to a person or a test: the headless host
// (virtual clock, scripted keys), the terminal and the SDL2 window.
// The PC services call these at the moments a real PC would be seen or
// would let time pass.
#pragma once
#include <cstdint>

struct Machine;

class Host {
public:
    virtual ~Host() = default;
    // Shows what changed on the machine's screen since the last call, and
    // clears pc.video_dirty. The services call it before every wait and key
    // wait, when a person would look at the screen.
    virtual void present(Machine& pc) = 0;
    // Called after each write to the screen (console output, a pixel, a byte
    // poked into video memory). The game can draw for a long time without
    // waiting (the search frames its candidates while it thinks), so a host
    // that shows a person the screen may present from here at its own pace.
    virtual void screen_changed(Machine& pc) { (void)pc; }
    // Lets milliseconds pass (sleeping), putting keys that arrive meanwhile
    // into the machine's keyboard buffer.
    virtual void pass_time(Machine& pc, uint32_t milliseconds) = 0;
    // Sleeps until at least one key is in the machine's keyboard buffer.
    virtual void wait_for_input(Machine& pc) = 0;
    // Moves any keys that have arrived into the buffer without waiting.
    virtual void poll_input(Machine& pc) = 0;
    // The speaker changed: 0 is off, else the tone in hertz.
    virtual void speaker(Machine& pc, uint16_t hertz) = 0;
    // The BIOS mode was set (the screen was cleared).
    virtual void mode_set(Machine& pc) = 0;
    virtual uint32_t calendar_seconds() = 0;
    // Leaves the program: restores whatever the host took over, then ends.
    [[noreturn]] virtual void end_program(Machine& pc, uint8_t code) = 0;
};

// The host that the services use; set once before the program runs.
void set_host(Host* host);
Host& host();
