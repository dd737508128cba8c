// The restore list and the handler that runs it before an ending signal
// ends the program: a fixed array, so the handler needs no allocation.
#include "platform/hosts/exit_restore.h"

#include "platform/hosts/ending_signals.h"

#include <signal.h>

#include <atomic>
#include <cstdlib>

namespace {

RestoreAction actions[4];
volatile sig_atomic_t action_count = 0;

void on_ending_signal(int signal_number) {
    run_restore_actions();
    // Die of the same signal, so the shell sees how the program ended (and
    // a crash still leaves its core). It is blocked until this returns.
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

void catch_signal(int signal_number, bool unless_ignored) {
    struct sigaction action {};
    action.sa_handler = on_ending_signal;
    sigemptyset(&action.sa_mask);
    struct sigaction found {};
    if (sigaction(signal_number, nullptr, &found) != 0) return;
    if (unless_ignored && found.sa_handler == SIG_IGN) return;
    sigaction(signal_number, &action, nullptr);
}

void catch_ending_signals() {
    // A size limit ends the program too, unless a write ignores it.
    for_each_ending_signal([](int signal_number, bool crash) { catch_signal(signal_number, !crash); });
    catch_signal(SIGXFSZ, true);
}

}  // namespace

void restore_at_exit(RestoreAction action) {
    bool listed = false;
    for (sig_atomic_t index = 0; index < action_count; ++index) listed = listed || actions[index] == action;
    if (!listed) {
        if (action_count == sizeof actions / sizeof actions[0]) std::abort();  // a program has one or two
        actions[action_count] = action;
        // The action is in place before the count that lets a handler see
        // it: volatile alone does not keep the compiler from reordering the
        // plain store after the count's.
        std::atomic_signal_fence(std::memory_order_release);
        action_count = action_count + 1;  // only now may a handler run it
        if (action_count == 1) std::atexit(run_restore_actions);
    }
    // Again on every call: whatever changed a handler since gives way.
    catch_ending_signals();
}

void run_restore_actions() {
    const sig_atomic_t count = action_count;
    std::atomic_signal_fence(std::memory_order_acquire);
    for (sig_atomic_t index = count; index > 0; --index) actions[index - 1]();
}
