// What shows the emulated PC to a person or a test: the headless host
// (virtual clock, scripted keys), the terminal and the SDL2 window.
// The PC services call these at the moments a real PC would be seen or
// would let time pass. A host puts the keys it takes into the keyboard
// buffer of the machine it is handed, and the pointer's presses, at points
// of the PC pointer's 640 x 200 space, into its press buffer
// (machine_push_press).
#pragma once
#include <cstdint>

struct Machine;

class Host {
public:
    virtual ~Host() = default;
    // Shows what changed on the machine's screen since the last call, and
    // clears pc.video_dirty. Only show_screen() calls it.
    virtual void present(Machine& pc) = 0;
    // Lets milliseconds pass (sleeping), putting keys and presses that arrive
    // meanwhile into the machine's buffers.
    virtual void pass_time(Machine& pc, uint32_t milliseconds) = 0;
    // The processor is busy for milliseconds (the program's own work at the
    // machine's speed): time passes as in a wait, keys arriving meanwhile go
    // into the buffer. A host that tells waits and work apart overrides it.
    virtual void pass_busy_time(Machine& pc, uint32_t milliseconds) { pass_time(pc, milliseconds); }
    // Sleeps until something new has arrived: at least one key, or a press.
    // The caller loops until what it waits for is there.
    virtual void wait_for_input(Machine& pc) = 0;
    // Moves any keys and presses that have arrived into the buffers without
    // waiting.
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

// Presents the screen if anything was drawn since it was last shown. The
// services call it at the moments a person looks: before a wait, a key wait
// or a key test, and before the speaker changes (what was drawn before a
// tone is seen before it is heard, and drawing it does not eat into the
// tone's wait).
void show_screen(Machine& pc);

// Whether the display the install block asks for could not be given
// (graphics, with no display to show it), set by the start-up that picks
// the host; the game then plays in text mode.
void set_display_forced_text(bool forced);
