// The live hosts' shared timing, input waits, speaker and end.
#include "platform/hosts/live_host.h"

#include <cstdlib>
#include <ctime>

#include "platform/emulated/machine.h"
#include "platform/hosts/live_audio.h"

namespace {
using Clock = std::chrono::steady_clock;
}

void LiveHost::pass_time(Machine& pc, uint32_t milliseconds) {
    clock_.begin_wait(pc, milliseconds);
    sleep_until_due(pc, clock_.ms_until_due(pc));
}

void LiveHost::pass_busy_time(Machine& pc, uint32_t) {
    sleep_until_due(pc, clock_.late(pc) ? 0 : clock_.ms_until_due(pc));
}

void LiveHost::sleep_until_due(Machine& pc, int left) {
    // Even a slice with no time left to sleep takes what has arrived, so
    // keys and the window's own events keep flowing through a search on a
    // slow host. A pause inside take_input moves the due moment on, so it
    // is asked again each time round.
    for (;;) {
        take_input(pc, left);
        left = clock_.ms_until_due(pc);
        if (left <= 0) return;
    }
}

void LiveHost::pause_game() {
    paused_since_ = Clock::now();
    if (live_audio_is_open() && speaker_hertz_ != 0) live_audio_speaker(0);
}

void LiveHost::resume_game() {
    clock_.hold(Clock::now() - paused_since_);
    if (live_audio_is_open() && speaker_hertz_ != 0) live_audio_speaker(speaker_hertz_);
}

void LiveHost::wait_for_input(Machine& pc) {
    while (!machine_has_input(pc)) take_input(pc, -1);
    clock_.restart(pc);
}

void LiveHost::poll_input(Machine& pc) {
    const int sleep_ms = pace_.begin_test();
    take_input(pc, sleep_ms);
    pace_.end_test(machine_has_input(pc));
    // A key test that slept is a key wait too: that time was nobody's work.
    if (sleep_ms > 0) clock_.restart(pc);
}

void LiveHost::speaker(Machine&, uint16_t hertz) {
    if (live_audio_is_open()) {
        live_audio_speaker(hertz);
    } else if (hertz != 0 && speaker_hertz_ == 0) {
        cue_without_tone();
    }
    speaker_hertz_ = hertz;
}

uint32_t LiveHost::calendar_seconds() { return static_cast<uint32_t>(std::time(nullptr)); }

void LiveHost::end_program(Machine&, uint8_t code) {
    live_audio_close();
    hand_back();
    std::exit(code);
}

Host* open_live_host(LiveHost& host, bool with_sound, const char** why) {
    const char* failed = host.start(with_sound);
    if (failed == nullptr) {
        host.clock_.restart(machine());
        return &host;
    }
    *why = failed;
    return nullptr;
}
