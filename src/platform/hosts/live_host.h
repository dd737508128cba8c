// What the terminal and the window hosts share: real time held to the PC's
// own clock, sleeping on input, the pace of a spinning key test, the speaker through SDL audio (or
// a host's own sign of a cue where there is no audio device) and the
// program's end. A live host adds only how it takes input and how it
// draws the screen.
#pragma once
#include <chrono>
#include <cstdint>

#include "platform/emulated/clock_pace.h"
#include "platform/emulated/host.h"
#include "platform/emulated/key_test_pace.h"

class LiveHost : public Host {
public:
    // Sleep until real time has caught up with the PC's clock, which the
    // wait or the work has already moved on.
    void pass_time(Machine& pc, uint32_t milliseconds) final;
    void pass_busy_time(Machine& pc, uint32_t milliseconds) final;
    void wait_for_input(Machine& pc) final;
    void poll_input(Machine& pc) final;
    void speaker(Machine& pc, uint16_t hertz) final;
    uint32_t calendar_seconds() final;
    [[noreturn]] void end_program(Machine& pc, uint8_t code) final;

    // Takes over the display and the input, and opens the audio device when
    // with_sound; nullptr once done, else why the host cannot be used.
    virtual const char* start(bool with_sound) = 0;

protected:
    // Waits up to timeout_ms (-1: for ever) for input, then takes everything
    // that has arrived without waiting further, keys into pc's buffer.
    virtual void take_input(Machine& pc, int timeout_ms) = 0;
    // Gives back what the host took over (the terminal), as the program ends.
    virtual void hand_back() {}
    // A cue starts and no audio device plays it: silent unless the host
    // has its own way to mark it.
    virtual void cue_without_tone() {}
    // The game stops while the host cannot show it: the speaker falls
    // silent, and the time until resume_game does not count against the
    // game's waits, so no pause or tone is cut short by it.
    void pause_game();
    void resume_game();

private:
    void sleep_until_due(Machine& pc, int left);

    friend Host* open_live_host(LiveHost& host, bool with_sound, const char** why);

    std::chrono::steady_clock::time_point paused_since_{};
    ClockPace clock_;
    KeyTestPace pace_;
    uint16_t speaker_hertz_ = 0;
};

// Starts the host: the host, or nullptr with the reason in *why.
Host* open_live_host(LiveHost& host, bool with_sound, const char** why);
