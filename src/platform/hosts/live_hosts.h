// The two hosts a person plays on, and what they share: the terminal (text
// display) and the SDL2 window (CGA graphics). The start-up picks one.
#pragma once
#include <chrono>
#include <cstdint>

class Host;

// The terminal the game was started from, or nullptr when standard input or
// output is not a terminal or curses cannot run on it. with_sound opens the
// audio device for the speaker.
Host* open_terminal_host(bool with_sound);
// A window for the graphics screen, or nullptr (with the reason in *why)
// when none can be opened, e.g. with no display.
Host* open_window_host(bool with_sound, const char** why);

// A spinning key test (the title screen's "wait until a key is available")
// must not spin the real processor. Once the program has tested for a key,
// found none and tested again at once many times over, each further test
// sleeps on the host's input for a while, and returns as soon as a key comes.
// A single test that finds nothing, as at the end of emptying the keyboard
// buffer, never sleeps: a key typed just then must not be swallowed.
class KeyTestPace {
public:
    // Before each test: how long it may wait for input, in milliseconds.
    int begin_test() {
        const auto since_last = std::chrono::steady_clock::now() - last_test_end_;
        quick_tests_ = since_last < std::chrono::microseconds(SPIN_GAP_US) ? quick_tests_ + 1 : 0;
        return quick_tests_ >= SPINNING_TESTS ? SPIN_SLEEP_MS : 0;
    }
    // After each test: whether it found a key.
    void end_test(bool found) {
        if (found) quick_tests_ = 0;
        last_test_end_ = std::chrono::steady_clock::now();
    }

private:
    static constexpr int SPIN_GAP_US = 2000;
    static constexpr int SPINNING_TESTS = 50;
    static constexpr int SPIN_SLEEP_MS = 20;
    std::chrono::steady_clock::time_point last_test_end_{};
    int quick_tests_ = 0;
};
