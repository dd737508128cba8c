// install on Linux: the installer's work (installer/installer.cpp) on the PC
// services made of POSIX calls. The console is standard output; keys come from the
// terminal in raw mode, decoded into PC keys, or as a script's piped bytes;
// files are the POSIX file service's; the end is exit().
#include <cerrno>
#include <cstdlib>
#include <unistd.h>

#include "installer/installer.h"
#include "platform/hosts/install_keyboard.h"
#include "platform/pc/pc_console.h"
#include "platform/pc/pc_exit.h"
#include "platform/pc/pc_keyboard.h"
#include "platform/pc/pc_memory.h"

namespace {

void write_out(const char* bytes, uint16_t length) {
    while (length > 0) {
        const ssize_t put = write(STDOUT_FILENO, bytes, length);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            return;  // nobody is reading; the installer goes on regardless
        }
        bytes += put;
        length = static_cast<uint16_t>(length - put);
    }
}

}  // namespace

// A line on Linux ends in LF alone: the CR of the PC's CR LF is left out, so
// a script reads the installer's lines as any other program's (and a
// terminal turns the LF back into CR LF itself).
void console_write(const char* bytes, uint16_t length) {
    uint16_t start = 0;
    for (uint16_t index = 0; index < length; ++index) {
        if (bytes[index] != '\r' || index + 1 >= length || bytes[index + 1] != '\n') continue;
        write_out(bytes + start, static_cast<uint16_t>(index - start));
        start = static_cast<uint16_t>(index + 1);
    }
    write_out(bytes + start, static_cast<uint16_t>(length - start));
}

uint8_t read_key() {
    const int key = read_terminal_key();
    if (key < 0) {
        program_exit(0);  // the end of the input leaves without saving, as 4 does
    }
    return static_cast<uint8_t>(key);
}

void* memory_allocate(uint32_t length) { return std::malloc(length > 0 ? length : 1); }

void program_exit(uint8_t code) {
    close_keyboard();
    std::exit(code);
}

int main() {
    // Raw before the menu shows, so no key typed as it appears is echoed.
    open_keyboard();
    run_installer();
}
