// Handing the terminal back from a signal handler (the restore list runs
// it): only async-signal-safe calls, on what was prepared while curses set
// the terminal up.
#include "platform/hosts/terminal_restore.h"

#include "platform/hosts/exit_restore.h"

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
    restore_at_exit(restore_terminal_now);
}

void terminal_handed_back() {
    if (!terminal_taken) return;
    terminal_taken = 0;
    write_all(farewell_line, farewell_length);
}

void end_as_interrupted() {
    run_restore_actions();
    signal(SIGINT, SIG_DFL);
    raise(SIGINT);
    std::_Exit(128 + SIGINT);
}
