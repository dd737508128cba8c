// The pace of a spinning key test, shared by every host that runs in real
// time (the terminal, the window and the web page).
#pragma once
#include <chrono>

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
