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
    const Clock::duration paused_before = paused_total_;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const Clock::time_point end = deadline + (paused_total_ - paused_before);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) return;
        take_input(pc, int(left.count()));
    }
}

void LiveHost::pause_game() {
    paused_since_ = Clock::now();
    if (live_audio_is_open() && speaker_hertz_ != 0) live_audio_speaker(0);
}

void LiveHost::resume_game() {
    paused_total_ += Clock::now() - paused_since_;
    if (live_audio_is_open() && speaker_hertz_ != 0) live_audio_speaker(speaker_hertz_);
}

void LiveHost::wait_for_input(Machine& pc) {
    while (!machine_has_input(pc)) take_input(pc, -1);
}

void LiveHost::poll_input(Machine& pc) {
    take_input(pc, pace_.begin_test());
    pace_.end_test(machine_has_input(pc));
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
    if (failed == nullptr) return &host;
    *why = failed;
    return nullptr;
}
