// The start of QUORVEL.EXE on Linux: powers on the emulated PC in the text
// mode of the terminal, picks the host the install block asks for (a window
// for graphics, the terminal for text) and runs the game on it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "install_block/install_block.h"
#include "platform/host.h"
#include "platform/live_hosts.h"
#include "platform/machine.h"
#include "platform/program.h"

// The bounds of the executable's initialized writable data, from the linker.
extern "C" char __data_start[];
extern "C" char _edata[];

namespace {

// The marker text, each byte one higher. The installer takes the first copy
// of the plain text in QUORVEL.EXE for the block, so the game must carry no
// copy but the block itself.
constexpr uint8_t SHIFTED_MARKER[INSTALL_MARKER_LENGTH] = {
    85, 105, 106, 116, 33, 106, 116, 33, 117, 105, 102, 33, 106, 111,
    116, 117, 98, 109, 109, 33, 116, 117, 115, 106, 111, 104, 33};

// With no window to draw in, the game plays on the terminal instead. The
// game reads its display byte from the install block in its own data when it
// starts, so the block's copy in memory is switched to the text display
// before the game runs; the file on disk keeps what the installer wrote.
// The scan reads the whole data segment, padding between objects included,
// which a sanitizer would take for overruns.
__attribute__((no_sanitize("address")))
bool switch_to_text_display() {
    const auto length = static_cast<uint32_t>(_edata - __data_start);
    const auto* data = reinterpret_cast<const volatile uint8_t*>(__data_start);
    for (uint32_t at = 0; at + INSTALL_BLOCK_LENGTH <= length; ++at) {
        uint16_t matched = 0;
        while (matched < INSTALL_MARKER_LENGTH &&
               data[at + matched] + 1 == SHIFTED_MARKER[matched]) {
            ++matched;
        }
        if (matched < INSTALL_MARKER_LENGTH) continue;
        volatile char* display = __data_start + at + INSTALL_MARKER_LENGTH;
        if (*display == 0) continue;
        *display = static_cast<char>(FLAG_YES);
        return true;
    }
    return false;
}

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
            if (!switch_to_text_display()) give_up("the install block was not found in memory.");
        }
    }
    if (chosen == nullptr) chosen = open_terminal_or_give_up(with_sound);
    set_host(chosen);
    program_main();
}
