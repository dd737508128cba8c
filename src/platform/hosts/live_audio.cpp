// The speaker's square wave. The game switches the speaker on and off from
// its own thread while SDL's audio thread asks for samples in blocks, so each
// switch is stamped with the sample at which it takes effect. A tone starts
// two blocks after the latest block began, plus the time since then; the
// switch that ends or changes it lies exactly as many samples after its start
// as time has passed. So a cue lasts as long as the wait between the two, not
// a whole number of blocks, even on a device whose blocks do not come at the
// pace of the clock: SDL's disk writer asks for them a twentieth too fast,
// and the second block of lead keeps a 300 ms tone's end ahead of it.
#include "platform/hosts/live_audio.h"
#include "platform/hosts/live_stderr.h"

#include <SDL.h>
#include <chrono>
#include <cstdint>

namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr uint16_t BLOCK_SAMPLES = 512;
constexpr int16_t AMPLITUDE = 6000;  // loud enough to hear, far from clipping
constexpr int MAX_SWITCHES = 64;

struct Switch {
    uint64_t at_sample;
    uint16_t hertz;
};

struct LastSwitch {
    uint64_t at_sample = 0;
    int64_t at_ns = 0;
    uint16_t hertz = 0;
};

struct Speaker {
    SDL_AudioDeviceID device = 0;
    // Shared with the audio thread; guarded by SDL_LockAudioDevice.
    uint64_t block_start = 0;   // first sample of the latest block
    int64_t block_time_ns = 0;  // when the latest block was asked for
    uint64_t samples_done = 0;
    Switch switches[MAX_SWITCHES];
    int first = 0;
    int count = 0;
    LastSwitch last;  // only the game's thread uses this
    // Owned by the audio thread.
    uint16_t hertz = 0;
    double phase = 0.0;  // 0..1 through one period of the wave
};

Speaker speaker_state;

int64_t now_ns() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

uint64_t samples_in(int64_t nanoseconds) {
    if (nanoseconds < 0) return 0;
    return uint64_t(nanoseconds) * SAMPLE_RATE / 1000000000u;
}

void fill_block(void* user, Uint8* stream, int length) {
    Speaker& s = *static_cast<Speaker*>(user);
    s.block_time_ns = now_ns();
    s.block_start = s.samples_done;
    auto* out = reinterpret_cast<int16_t*>(stream);
    int samples = length / int(sizeof(int16_t));
    for (int i = 0; i < samples; ++i) {
        uint64_t sample = s.samples_done + uint64_t(i);
        while (s.count > 0 && s.switches[s.first].at_sample <= sample) {
            s.hertz = s.switches[s.first].hertz;
            s.first = (s.first + 1) % MAX_SWITCHES;
            --s.count;
        }
        if (s.hertz == 0) {
            out[i] = 0;
            s.phase = 0.0;
            continue;
        }
        out[i] = s.phase < 0.5 ? AMPLITUDE : int16_t(-AMPLITUDE);
        s.phase += double(s.hertz) / SAMPLE_RATE;
        if (s.phase >= 1.0) s.phase -= 1.0;
    }
    s.samples_done += uint64_t(samples);
}

}  // namespace

bool live_audio_open() {
    if (speaker_state.device != 0) return true;
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = SAMPLE_RATE;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = BLOCK_SAMPLES;
    want.callback = fill_block;
    want.userdata = &speaker_state;
    SDL_AudioSpec have{};
    speaker_state.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (speaker_state.device == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    speaker_state.block_time_ns = now_ns();
    SDL_PauseAudioDevice(speaker_state.device, 0);
    return true;
}

void live_audio_speaker(uint16_t hertz) {
    Speaker& s = speaker_state;
    if (s.device == 0) return;
    SDL_LockAudioDevice(s.device);
    const int64_t now = now_ns();
    uint64_t at = 0;
    if (s.last.hertz != 0) {
        at = s.last.at_sample + samples_in(now - s.last.at_ns);
    } else {
        at = s.block_start + 2 * BLOCK_SAMPLES + samples_in(now - s.block_time_ns);
    }
    if (at < s.samples_done) at = s.samples_done;
    if (at < s.last.at_sample) at = s.last.at_sample;
    s.last = LastSwitch{at, now, hertz};
    if (s.count == MAX_SWITCHES) {  // never in play; keep the newest state
        s.first = (s.first + 1) % MAX_SWITCHES;
        --s.count;
    }
    s.switches[(s.first + s.count) % MAX_SWITCHES] = Switch{at, hertz};
    ++s.count;
    SDL_UnlockAudioDevice(s.device);
}

bool live_audio_is_open() { return speaker_state.device != 0; }

void live_audio_close() {
    if (speaker_state.device == 0) return;
    SDL_CloseAudioDevice(speaker_state.device);
    speaker_state.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
