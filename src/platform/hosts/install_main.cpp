// install on Linux: the installer's work (installer/installer.cpp) on the PC
// services made of POSIX calls. The console is standard output; keys come from the
// terminal in raw mode, decoded into PC keys, or as a script's piped bytes;
// files are the POSIX file service's; the end is exit().
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

namespace {

constexpr char USAGE[] =
    "Usage: install [--help]\n"
    "Switches the game in this folder, QUORVEL.EXE, between graphics and text\n"
    "display and between silent and sound cues, from a menu: 1 and 2 change\n"
    "them, 3 saves them into QUORVEL.EXE and ends, 4 ends without saving.\n"
    "Run it in the folder that holds QUORVEL.EXE (\"quorvel install\" runs it\n"
    "in your game folder).\n";

// The installer takes no options but --help: anything else is refused before
// the terminal is touched, as a mistyped command should be.
void read_options(int count, char** words) {
    if (count < 2) return;
    if (count == 2 && std::strcmp(words[1], "--help") == 0) {
        std::fputs(USAGE, stdout);
        std::exit(0);
    }
    const char* word = count == 2 || std::strcmp(words[1], "--help") != 0 ? words[1] : words[2];
    std::fprintf(stderr, "install: %s '%s'\nTry 'install --help'.\n",
                 word[0] == '-' ? "unknown option" : "unexpected argument", word);
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    read_options(argc, argv);
    // Raw before the menu shows, so no key typed as it appears is echoed.
    open_keyboard();
    run_installer();
}
