// Terminal raw mode and key reading for the installer.
#include "installer/key_input.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "installer/key_decoder.h"

namespace {

// How long the rest of an escape sequence may take before a lone Escape is
// taken as the Escape key; generous enough for a slow remote terminal.
constexpr int ESCAPE_PAUSE_MS = 100;

constexpr int TERMINATING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

termios saved_terminal;
volatile sig_atomic_t terminal_is_raw = 0;
KeyDecoder decoder;
uint8_t queued_keys[MAX_DECODED_KEYS];
uint8_t queued_count = 0;
uint8_t queued_next = 0;

void restore_and_die(int signal_number)
{
    // Only async-signal-safe calls here; the signal is delivered again, now
    // with its default action, once this handler returns.
    if (terminal_is_raw) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_terminal);
        terminal_is_raw = 0;
    }
    signal(signal_number, SIG_DFL);
    raise(signal_number);
}

// One byte from standard input: 0..255, -1 at the end of input, -2 when
// wait_ms passed with nothing to read (wait_ms < 0 waits for ever).
int read_byte(int wait_ms)
{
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

void open_keyboard()
{
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved_terminal) != 0) {
        return;
    }
    struct sigaction action {};
    action.sa_handler = restore_and_die;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : TERMINATING_SIGNALS) {
        sigaction(signal_number, &action, nullptr);
    }
    std::atexit(close_keyboard);

    termios raw = saved_terminal;
    // No line editing and no echo, but Ctrl+C still interrupts and output
    // still turns line ends into CR LF. Ctrl+Z would stop the program with
    // the terminal left raw, so here it is just another key.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
    raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ISTRIP | INLCR | IGNCR | ICRNL));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) == 0) {
        terminal_is_raw = 1;
    }
}

void close_keyboard()
{
    if (terminal_is_raw) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &saved_terminal);
        terminal_is_raw = 0;
    }
}

int read_terminal_key()
{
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
