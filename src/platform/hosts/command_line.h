// The options of QUORVEL.EXE on Linux. The game itself has none; these are
// settings of the emulated PC it runs on: its speed (--cycles), and the
// usual --help and --version.
#pragma once
#include <cstdint>
#include <cstdio>

#include "platform/emulated/machine.h"  // CYCLES_MAX, CYCLES_DEFAULT, CYCLES_LOWEST, CYCLES_HIGHEST

enum class StartAction { PLAY, SHOW_HELP, SHOW_VERSION, REFUSE };

struct StartOptions {
    StartAction action;
    uint32_t cycles;      // CYCLES_MAX or a speed from CYCLES_LOWEST to CYCLES_HIGHEST
    const char* program;  // the name the player started it by, for the answers
    bool launched;        // started by the launcher, whose "install" runs the installer
    char fault[160];      // why the command line was refused
};

// launcher: the name of the command the launcher was started as, which the
// player typed (or the menu ran), or null when QUORVEL.EXE was started itself.
StartOptions read_command_line(int argc, const char* const argv[], const char* launcher = nullptr);

// Writes the help, the version or the fault; returns the exit status for
// every action other than PLAY.
int answer_command_line(const StartOptions& options, std::FILE* out, std::FILE* err);
