// Reads QUORVEL.EXE's options and answers --help, --version and a mistyped
// option, before any host takes over the terminal.
#include "command_line.h"

#include <cstring>

namespace {

// Turns the argument list into a StartOptions record, then prints what that record asks for.
// Parsing prints nothing: a bad word is kept as text in fault until answer_command_line writes it
// to the error stream. PLAY returns 0 just as help and version do, so a caller must look at the
// action, not the result, to know whether to start the game.
constexpr char HELP[] =
    "Quorvel, a Reversi game for the IBM PC, played on an emulated PC.\n"
    "\n"
    "  --cycles N    the emulated PC's speed: that of DOSBox at cycles=fixed N,\n"
    "                from " QUORVEL_CYCLES_LOWEST_TEXT " to " QUORVEL_CYCLES_HIGHEST_TEXT
    " (default " QUORVEL_CYCLES_DEFAULT_TEXT
    ", about a 286 at 10 to\n"
    "                12 MHz, a PC of the game's time). The computer's\n"
    "                searches take the time they take on that PC, so you\n"
    "                see it frame the moves it considers and can follow a\n"
    "                two-level game move by move.\n"
    "  --cycles max  as fast as this computer goes: the computer answers at\n"
    "                once.\n"
    "  --help        shows this help and ends.\n"
    "  --version     shows the version and ends.\n"
    "\n";

// Takes max or bare decimal digits, so a sign or a space is refused. *cycles is written only on
// success.
bool read_cycles(const char* text, uint32_t* cycles) {
    if (std::strcmp(text, "max") == 0) {
        *cycles = CYCLES_MAX;
        return true;
    }
    if (*text == 0) return false;
    uint64_t value = 0;
    for (const char* at = text; *at != 0; ++at) {
        if (*at < '0' || *at > '9') return false;
        value = value * 10 + static_cast<uint64_t>(*at - '0');
        // Checked at each digit, so a very long number is refused before value can wrap.
        if (value > CYCLES_HIGHEST) return false;
    }
    // This bound has to wait for the last digit, as the first digits of a good number may lie
    // below it.
    if (value < CYCLES_LOWEST) return false;
    *cycles = static_cast<uint32_t>(value);
    return true;
}

// Works on its own copy of the options and cuts a long word to what fault can hold.
StartOptions refuse(StartOptions options, const char* what, const char* word) {
    options.action = StartAction::REFUSE;
    std::snprintf(options.fault, sizeof options.fault, "%s '%s'", what, word);
    return options;
}

}  // namespace

StartOptions read_command_line(int argc, const char* const argv[], const char* launcher) {
    const bool launched = launcher != nullptr && *launcher != 0;
    // An empty launcher counts as none; the fixed name covers an empty argument list.
    const char* program = launched ? launcher : argc > 0 && argv[0] != nullptr ? argv[0] : "QUORVEL.EXE";
    // Keeps what follows the last slash, so ./play.sh becomes play.sh. The pointer still leads
    // into the caller's string, which must outlive the options.
    if (const char* slash = std::strrchr(program, '/')) program = slash + 1;
    StartOptions options{StartAction::PLAY, CYCLES_DEFAULT, program, launched, ""};
    for (int i = 1; i < argc; ++i) {
        const char* word = argv[i];
        if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0) {
            // The first such word settles it and later ones go unread: --help --bogus shows the
            // help, --bogus --help is refused.
            options.action = StartAction::SHOW_HELP;
            return options;
        }
        if (std::strcmp(word, "--version") == 0) {
            options.action = StartAction::SHOW_VERSION;
            return options;
        }
        const char* value = nullptr;
        if (std::strcmp(word, "--cycles") == 0) {
            if (i + 1 == argc) return refuse(options, "no speed after", word);
            // Steps past the speed so that the loop does not read it as an option; --cycles --help
            // is therefore refused as a bad speed.
            value = argv[++i];
        } else if (std::strncmp(word, "--cycles=", 9) == 0) {
            // Skips the nine characters of --cycles=; with nothing after them the text is empty
            // and read_cycles refuses it.
            value = word + 9;
        } else {
            return refuse(options, "unknown option", word);
        }
        if (!read_cycles(value, &options.cycles))
            return refuse(options,
                          "the speed is max or a whole number from " QUORVEL_CYCLES_LOWEST_TEXT
                          " to " QUORVEL_CYCLES_HIGHEST_TEXT ", not",
                          value);
    }
    return options;
}

int answer_command_line(const StartOptions& options, std::FILE* out, std::FILE* err) {
    switch (options.action) {
    case StartAction::SHOW_HELP:
        std::fprintf(out, "Usage: %s [--cycles N|max]\n", options.program);
        std::fputs(HELP, out);
        // The display and the sound are not options: they are the game's own
        // settings, which its installer keeps inside QUORVEL.EXE.
        if (options.launched) {
            std::fprintf(out,
                         "'%s install' switches the display (a window or this terminal) and the sound.\n",
                         options.program);
        } else {
            std::fputs(
                "./install, beside QUORVEL.EXE, switches the display (a window or this terminal)\n"
                "and the sound.\n",
                out);
        }
        return 0;
    case StartAction::SHOW_VERSION:
        std::fprintf(out, "%s (Quorvel) %s\n", options.program, QUORVEL_VERSION);
        return 0;
    case StartAction::REFUSE:
        std::fprintf(err, "%s: %s.\nTry '%s --help' for the options.\n", options.program, options.fault,
                     options.program);
        return 2;
    case StartAction::PLAY: break;
    }
    return 0;
}
