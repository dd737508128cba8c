// The start of QUORVEL.EXE on Linux: reads its options, powers on the
// emulated PC in the text mode of the terminal, picks the host the install block asks for (a window
// for graphics, the terminal for text) and runs the game on it.
#include <cstdio>
#include <cstdlib>

#include "install_block/install_block.h"
#include "platform/emulated/host.h"
#include "platform/emulated/machine.h"
#include "platform/hosts/command_line.h"
#include "platform/hosts/host_openers.h"
#include "platform/pc/program.h"

namespace {

struct HostChoice {
    bool graphics;  // shows the graphics screen; else the text screen only
    Host* (*open)(bool with_sound, const char** why);
};

// Tried in order. A graphics host is tried only when the install block asks
// for graphics; the text host takes either, and when graphics were asked
// for, the game is told it plays in text.
constexpr HostChoice HOSTS[] = {
    {true, open_window_host},
    {false, open_terminal_host},
};

// Why the graphics window could not be had; the text host shows it where
// the player looks.
char notice[200] = "";

}  // namespace

int main(int argc, char** argv) {
    // The launcher names itself, so the answers name the command the player typed.
    const StartOptions options = read_command_line(argc, argv, std::getenv("QUORVEL_LAUNCHER"));
    if (options.action != StartAction::PLAY) return answer_command_line(options, stdout, stderr);
    machine_reset(MODE_TEXT_COLOUR);
    machine().cycles_per_ms = options.cycles;
    const InstallFlags flags = read_install_block();
    const bool with_sound = flags.sound != FLAG_NO;
    const bool graphics_asked = flags.display == FLAG_NO;
    for (const HostChoice& choice : HOSTS) {
        if (choice.graphics && !graphics_asked) continue;
        const char* why = "";
        Host* opened = choice.open(with_sound, &why);
        if (opened != nullptr) {
            set_display_forced_text(graphics_asked && !choice.graphics);
            set_host(opened);
            program_main();
        }
        if (choice.graphics) {
            std::snprintf(notice, sizeof notice,
                          "%s: no graphics window (%s); playing in this terminal in text mode.",
                          options.program, why);
            set_terminal_notice(notice);
        } else {
            if (notice[0] != 0) std::fprintf(stderr, "%s\n", notice);
            std::fprintf(stderr, "%s: %s\n", options.program, why);
            return 1;
        }
    }
    return 1;
}
