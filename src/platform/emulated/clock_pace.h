// Real time held to the emulated PC's own clock, shared by every host that
// runs in real time (the terminal, the window and the web page).
#pragma once
#include <chrono>
#include <cstdint>

#include "machine.h"

// The program's time on the PC (Machine::clock_ms) is laid out from a start
// in real time; each wait or slice of work ends when real time reaches the
// clock's new reading, measured from that start. So whatever the host does
// meanwhile (drawing, presenting the picture, its own overhead) falls inside
// the time the PC takes, as it would on a real PC. Where the host is slower
// than the model, the slice it overran is not slept and the clock starts
// afresh from there: the lateness is not made up later by cutting short
// the waits and frames that follow. Only a slice later than a few frames
// of a display counts as overrun; less is made up by the slices after it:
// a host on a busy machine wakes late from many of its sleeps, and a
// search's shortest slices (a frame erased takes a few milliseconds) would
// each lose that lateness for good, so the game would grow with the load.
class ClockPace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds CARRIED_LATENESS{50};

    // Real time and the PC's clock start together from now: at start-up and
    // after a key wait, whose time is the person's and not the program's.
    void restart(const Machine& pc) {
        start_ = Clock::now();
        start_clock_ms_ = pc.clock_ms;
    }
    // Before sleeping for the time the clock has just moved on: whether its
    // reading fell due longer ago than the lateness carried (the slice ran
    // late), in which case the clock starts afresh from now.
    bool late(const Machine& pc) {
        if (Clock::now() < due(pc) + CARRIED_LATENESS) return false;
        restart(pc);
        return true;
    }
    // Before sleeping for a wait of milliseconds that the clock has just
    // moved on by: a wait begins once what came before it is done, as on a
    // PC, so no lateness is ever taken off it; it lasts its time from now
    // at the least.
    void begin_wait(const Machine& pc, uint32_t milliseconds) {
        const uint64_t clock_before = pc.clock_ms - milliseconds;
        if (Clock::now() <= start_ + std::chrono::milliseconds(clock_before - start_clock_ms_)) return;
        start_ = Clock::now();
        start_clock_ms_ = clock_before;
    }
    // The real moment the clock's reading falls due.
    Clock::time_point due(const Machine& pc) const {
        return start_ + std::chrono::milliseconds(pc.clock_ms - start_clock_ms_);
    }
    // Whole milliseconds of real time until then, rounded up; 0 once due.
    int ms_until_due(const Machine& pc) const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(due(pc) - Clock::now());
        return left.count() > 0 ? static_cast<int>(left.count()) : 0;
    }
    // The game stood still this long (the host could not show it): what
    // falls due moves on by as much, so no wait is cut short by it.
    void hold(Clock::duration stood_still) { start_ += stood_still; }

private:
    Clock::time_point start_ = Clock::now();
    uint64_t start_clock_ms_ = 0;
};
