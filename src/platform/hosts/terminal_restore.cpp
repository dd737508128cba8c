// Handing the terminal back from a signal handler: only async-signal-safe
// calls, on what was prepared while curses set the terminal up.
#include "platform/hosts/terminal_restore.h"

#include "platform/hosts/ending_signals.h"

#include <curses.h>
#include <signal.h>
#include <term.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

termios original_modes;
bool have_original_modes = false;
char restore_escapes[256];
size_t restore_length = 0;
char farewell_line[256];
size_t farewell_length = 0;
volatile sig_atomic_t terminal_taken = 0;

void append(char* buffer, size_t size, size_t& length, const char* text) {
    const size_t more = std::strlen(text);
    if (length + more >= size) return;
    std::memcpy(buffer + length, text, more);
    length += more;
}

void append_escape(const char* capability) {
    const char* value = tigetstr(capability);
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return;
    append(restore_escapes, sizeof restore_escapes, restore_length, value);
}

void write_all(const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t put = write(STDOUT_FILENO, bytes, length);
        if (put <= 0) return;  // a gone terminal takes nothing more
        bytes += put;
        length -= size_t(put);
    }
}

void restore_terminal_now() {
    if (!terminal_taken) return;
    terminal_taken = 0;
    write_all(restore_escapes, restore_length);
    // At once: a hung-up or stopped terminal must not hold the game here.
    if (have_original_modes) tcsetattr(STDIN_FILENO, TCSANOW, &original_modes);
    write_all(farewell_line, farewell_length);
}

void on_ending_signal(int signal_number) {
    restore_terminal_now();
    // Die of the same signal, so the shell sees how the game ended (and a
    // crash still leaves its core). It is blocked until this returns.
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

}  // namespace

void save_terminal_modes() { have_original_modes = tcgetattr(STDIN_FILENO, &original_modes) == 0; }

void take_over_terminal(const char* farewell) {
    restore_length = 0;
    append_escape("op");
    append_escape("sgr0");
    append_escape("cnorm");
    append_escape("rmkx");
    append_escape("rmcup");
    // The mouse reports the game asked for (xterm's, and their SGR form),
    // where the terminal has a mouse at all.
    const char* mouse = tigetstr("kmous");
    if (mouse != nullptr && mouse != reinterpret_cast<char*>(-1)) {
        append(restore_escapes, sizeof restore_escapes, restore_length, "\033[?1006l\033[?1000l");
    }
    farewell_length = 0;
    if (farewell[0] != 0) {
        append(farewell_line, sizeof farewell_line - 1, farewell_length, farewell);
        farewell_line[farewell_length++] = '\n';
    }
    terminal_taken = 1;
    // A crash's signals are caught even when ignored: ignoring them is no
    // choice. A size limit ends the program too, unless a write ignores it.
    for_each_ending_signal([](int signal_number, bool crash) { catch_signal(signal_number, !crash); });
    catch_signal(SIGXFSZ, true);
}

void terminal_handed_back() {
    if (!terminal_taken) return;
    terminal_taken = 0;
    write_all(farewell_line, farewell_length);
}

void end_as_interrupted() {
    restore_terminal_now();
    signal(SIGINT, SIG_DFL);
    raise(SIGINT);
    std::_Exit(128 + SIGINT);
}
