// Running the installer and executables that hold the install block in a
// scratch directory, as a person or a script would, and looking at the files
// they leave.
#pragma once
#include <sys/resource.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shared_values.h"

using Bytes = std::vector<uint8_t>;

constexpr const char* MARKER_TEXT = QUORVEL_INSTALL_MARKER_TEXT;

// A fresh directory, removed with everything in it at the end of its scope.
struct ScratchDir {
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path path;
};

struct RunOptions {
    std::string input;                       // standard input, as a file
    rlim_t file_size_limit = RLIM_INFINITY;  // RLIMIT_FSIZE in the child
    std::vector<std::string> unset_environment;
    std::vector<std::pair<std::string, std::string>> set_environment;
    unsigned timeout_seconds = 60;  // the child is killed after this
    // Runs as this user and group (needs root), from a copy of the program
    // that this user can reach wherever the build folder stands.
    std::optional<uid_t> user;
};

struct RunResult {
    int exit_code = -1;  // -1 when ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
};

// Runs program in dir with the given standard input, collecting its output.
RunResult run_program(const std::string& program, const std::filesystem::path& dir,
                      const RunOptions& options = {});

// The same in two halves, so that several programs can run at once.
struct StartedProgram {
    pid_t pid = -1;
    std::unique_ptr<ScratchDir> io;         // its standard input, output and error
    std::unique_ptr<ScratchDir> reachable;  // the copy run as another user
};
StartedProgram start_program(const std::string& program, const std::filesystem::path& dir,
                             const RunOptions& options = {});
RunResult finish_program(StartedProgram& started);

Bytes read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, const Bytes& bytes);
Bytes text_bytes(const std::string& text);

// Every offset at which the marker text starts.
std::vector<size_t> marker_offsets(const Bytes& image);

// The installer, the probe program, and the built game (each test program
// depends on all three).
std::string installer_program();
std::string probe_program();
std::filesystem::path built_game();

// Copies an executable into dir as QUORVEL.EXE (keeping it executable).
std::filesystem::path place_game(const std::filesystem::path& from, const std::filesystem::path& dir);

// The installer's menu as it prints it, with the two current words.
std::string menu_text(const std::string& display, const std::string& sound);
