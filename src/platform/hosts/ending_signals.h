// The signals whose default action ends a program on Linux, for the two
// programs that take the terminal over (the game's terminal host and the
// installer): each must give the terminal back before any of them ends it.
#pragma once
#include <csignal>

// Ended by default: a request to stop, a timer, a broken pipe, a limit.
constexpr int ENDING_SIGNALS[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1, SIGUSR2,
    SIGPIPE,   SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Raised by a crash.
constexpr int CRASH_SIGNALS[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

// Calls catch_one(signal, crash) for every ending signal, the real-time ones
// included, and then for every crash signal.
template <class CatchOne>
void for_each_ending_signal(CatchOne catch_one) {
    for (const int signal_number : ENDING_SIGNALS) catch_one(signal_number, false);
    for (int signal_number = SIGRTMIN; signal_number <= SIGRTMAX; ++signal_number) {
        catch_one(signal_number, false);
    }
    for (const int signal_number : CRASH_SIGNALS) catch_one(signal_number, true);
}
