// The start of QUORVEL.EXE on Linux: powers on the emulated PC in the text
// mode of the terminal, picks the host the install block asks for (a window
// for graphics, the terminal for text) and runs the game on it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "install_block/install_block.h"
#include "platform/emulated/host.h"
#include "platform/hosts/live_hosts.h"
#include "platform/emulated/machine.h"
#include "platform/pc/program.h"

namespace {

[[noreturn]] void give_up(const char* message) {
    std::fprintf(stderr, "QUORVEL: %s\n", message);
    std::exit(1);
}

Host* open_terminal_or_give_up(bool with_sound) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        give_up("the text display needs a terminal, and standard input or output is not one.");
    }
    Host* terminal = open_terminal_host(with_sound);
    if (terminal == nullptr) give_up("this terminal cannot be used for the text display (check TERM).");
    return terminal;
}

}  // namespace

int main() {
    machine_reset(MODE_TEXT_COLOUR);
    const InstallFlags flags = read_install_block();
    const bool with_sound = flags.sound != FLAG_NO;
    Host* chosen = nullptr;
    if (flags.display == FLAG_NO) {
        const char* why = "";
        chosen = open_window_host(with_sound, &why);
        if (chosen == nullptr) {
            std::fprintf(stderr, "QUORVEL: no graphics window (%s); playing in this terminal in text mode.\n", why);
            // The game reads its display byte when it starts: the copy in
            // memory asks for text; the file keeps what the installer wrote.
            override_install_display(FLAG_YES);
        }
    }
    if (chosen == nullptr) chosen = open_terminal_or_give_up(with_sound);
    set_host(chosen);
    program_main();
}
