// Terminal raw mode and key reading for the installer.
#include "platform/hosts/install_keyboard.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/hosts/key_decoder.h"
#include "platform/hosts/exit_restore.h"

namespace {

// How long the rest of an escape sequence may take before a lone Escape is
// taken as the Escape key; generous enough for a slow remote terminal.
constexpr int ESCAPE_PAUSE_MS = 100;

termios saved_terminal;
termios raw_terminal;
// Raw mode is wanted (from open_keyboard to close_keyboard); it is set
// while the installer runs in the foreground, and the terminal has its own
// modes back while the installer is stopped.
volatile sig_atomic_t terminal_is_raw = 0;
bool stops_caught = false;  // not when SIGTSTP was ignored at the start
KeyDecoder decoder;
uint8_t queued_keys[MAX_DECODED_KEYS];
uint8_t queued_count = 0;
uint8_t queued_next = 0;

// Ctrl+Z or SIGTSTP: the shell gets the terminal as it was, and the
// installer stops once this returns.
void restore_and_stop(int) {
    const int saved_errno = errno;
    if (terminal_is_raw) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_terminal);
    }
    signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    errno = saved_errno;
}

// Continued (fg, or after any stop): single keys again, without echo. In
// the background the terminal is not ours to set (and trying would stop
// the installer again); fg continues it once more.
void catch_stops() {
    struct sigaction stop {};
    stop.sa_handler = restore_and_stop;
    sigemptyset(&stop.sa_mask);
    sigaction(SIGTSTP, &stop, nullptr);
}

void on_continue(int) {
    const int saved_errno = errno;
    if (stops_caught) {
        catch_stops();
    }
    if (terminal_is_raw && tcgetpgrp(STDIN_FILENO) == getpgrp()) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &raw_terminal);
    }
    errno = saved_errno;
}

// One byte from standard input: 0..255, -1 at the end of input, -2 when
// wait_ms passed with nothing to read (wait_ms < 0 waits for ever).
int read_byte(int wait_ms) {
    if (wait_ms >= 0) {
        pollfd ready{STDIN_FILENO, POLLIN, 0};
        int polled;
        do {
            polled = poll(&ready, 1, wait_ms);
        } while (polled < 0 && errno == EINTR);
        if (polled == 0) {
            return -2;
        }
    }
    unsigned char byte;
    ssize_t got;
    do {
        got = read(STDIN_FILENO, &byte, 1);
    } while (got < 0 && errno == EINTR);
    return got == 1 ? byte : -1;
}

}  // namespace

void open_keyboard() {
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_terminal) != 0) {
        return;
    }
    // Exit and every signal that ends the program (a crash's too) put the
    // terminal back first.
    restore_at_exit(close_keyboard);

    // No line editing and no echo, but Ctrl+C still interrupts, Ctrl+Z
    // still stops, and output still turns line ends into CR LF.
    raw_terminal = saved_terminal;
    raw_terminal.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
    raw_terminal.c_iflag &= static_cast<tcflag_t>(~(IXON | ISTRIP | INLCR | IGNCR | ICRNL));
    raw_terminal.c_cc[VMIN] = 1;
    raw_terminal.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw_terminal) == 0) {
        terminal_is_raw = 1;
    }
    // A stop hands the terminal back; continuing takes it again.
    struct sigaction found {};
    stops_caught = sigaction(SIGTSTP, nullptr, &found) == 0 && found.sa_handler != SIG_IGN;
    if (stops_caught) {
        catch_stops();
    }
    struct sigaction resume {};
    resume.sa_handler = on_continue;
    sigemptyset(&resume.sa_mask);
    sigaction(SIGCONT, &resume, nullptr);
}

void close_keyboard() {
    if (terminal_is_raw) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_terminal);
        terminal_is_raw = 0;
    }
}

int read_terminal_key() {
    while (queued_next == queued_count) {
        queued_next = 0;
        queued_count = 0;
        if (!terminal_is_raw) {
            return read_byte(-1);
        }
        const int byte = read_byte(decoder_pending(decoder) ? ESCAPE_PAUSE_MS : -1);
        if (byte == -2) {
            queued_count = decode_key_pause(decoder, queued_keys);
        } else if (byte == -1) {
            queued_count = decode_key_pause(decoder, queued_keys);
            if (queued_count == 0) {
                return -1;
            }
        } else {
            queued_count = decode_key_byte(decoder, static_cast<uint8_t>(byte), queued_keys);
        }
    }
    return queued_keys[queued_next++];
}
