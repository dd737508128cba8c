// Child processes with fork and exec: standard input, output and error go
// through files, so no pipe can fill up and nothing has to be polled.
#include "install_harness.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

// Runs programs in scratch folders and hands back what they printed and how they ended.
// start_program writes the input to a file, forks, and lets the child set up its streams, user,
// folder, environment and limits before exec. finish_program waits, reads the output files and
// deletes the run's folders, so it is called once for a run, after start_program. StartedProgram
// carries the process id and the folders between the two. A set-up step that fails in the child
// shows up as exit code 127.
ScratchDir::ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "quorvel-install-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real name afterwards; the new
    // folder is open to its owner alone.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path = pattern;
}

ScratchDir::~ScratchDir() {
    // Errors are collected and dropped, since an exception leaving a destructor would end the test
    // program.
    std::error_code ignored;
    // Tests may leave a directory read-only; open it up so it can go.
    for (auto it = fs::recursive_directory_iterator(path, ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        // The rights are added before the iterator steps on, so it can then enter the folder.
        // Links are skipped because permissions would follow them and change a folder elsewhere.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }
    // The walk does not yield the top folder itself, which must be writable for its entries to go.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path, ignored);
}

Bytes read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncating keeps an existing file's mode, so a placed program stays executable; the stream
// closes on return, before a program is started on the file.
void write_bytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

std::vector<size_t> marker_offsets(const Bytes& image) {
    const std::string marker = MARKER_TEXT;
    std::vector<size_t> found;
    const std::string_view view(reinterpret_cast<const char*>(image.data()), image.size());
    // Resuming one byte further on finds overlapping matches too.
    for (size_t at = view.find(marker); at != std::string_view::npos; at = view.find(marker, at + 1)) {
        found.push_back(at);
    }
    return found;
}

namespace {

// Another user may be unable to reach the build folder (a checkout in a
// home folder of mode 700): the program runs from a copy in a folder open
// to everyone, which lives as long as the run.
std::string copy_reachable_by_all(const std::string& program, StartedProgram& started) {
    constexpr fs::perms open_to_all = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec;
    started.reachable = std::make_unique<ScratchDir>();
    fs::permissions(started.reachable->path, open_to_all);
    const fs::path copy = started.reachable->path / fs::path(program).filename();
    fs::copy_file(program, copy);
    fs::permissions(copy, open_to_all);
    return copy.string();
}

}  // namespace

StartedProgram start_program(const std::string& given_program, const fs::path& dir,
                             const RunOptions& options) {
    StartedProgram started;
    const std::string program = options.user ? copy_reachable_by_all(given_program, started) : given_program;
    started.io = std::make_unique<ScratchDir>();
    const fs::path in = started.io->path / "in", out = started.io->path / "out",
                   err = started.io->path / "err";
    write_bytes(in, text_bytes(options.input));

    started.pid = fork();
    if (started.pid < 0) {
        throw std::runtime_error("fork failed");
    }
    if (started.pid == 0) {
        // Opened before the change of user: the folder in io belongs to the parent's user and is
        // closed to others.
        const int in_fd = open(in.c_str(), O_RDONLY);
        const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in_fd < 0 || out_fd < 0 || err_fd < 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 ||
            dup2(err_fd, 2) < 0) {
            // _exit skips the exit handlers and the buffered output inherited from the test
            // program, which exit would run and write a second time.
            _exit(127);
        }
        // The group comes first, for after setuid the process no longer has the right to change
        // it.
        if (options.user && (setgid(*options.user) != 0 || setuid(*options.user) != 0)) {
            _exit(127);
        }
        if (chdir(dir.c_str()) != 0) {
            _exit(127);
        }
        // Removal comes before setting, so a name in both lists ends up set.
        for (const std::string& name : options.unset_environment) {
            unsetenv(name.c_str());
        }
        for (const auto& [name, value] : options.set_environment) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        // The program must cope with the file-size limit itself.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{options.file_size_limit, options.file_size_limit};
        if (options.file_size_limit != RLIM_INFINITY && setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(127);
        }
        alarm(options.timeout_seconds);  // survives exec: a hung child dies
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return started;
}

RunResult finish_program(StartedProgram& started) {
    int status = 0;
    // A signal handled by the test program can interrupt the wait, which is then repeated.
    while (waitpid(started.pid, &status, 0) < 0 && errno == EINTR) {
    }
    RunResult result;
    if (WIFEXITED(status)) {
        result.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // exit_code stays -1 here; a child ended by its timeout shows SIGALRM.
        result.signal = WTERMSIG(status);
    }
    const Bytes out_bytes = read_bytes(started.io->path / "out");
    const Bytes err_bytes = read_bytes(started.io->path / "err");
    result.out.assign(out_bytes.begin(), out_bytes.end());
    result.err.assign(err_bytes.begin(), err_bytes.end());
    started.io.reset();
    started.reachable.reset();
    return result;
}

RunResult run_program(const std::string& program, const fs::path& dir, const RunOptions& options) {
    StartedProgram started = start_program(program, dir, options);
    return finish_program(started);
}

std::string installer_program() { return QUORVEL_INSTALLER; }

std::string probe_program() { return QUORVEL_INSTALL_PROBE; }

fs::path built_game() { return QUORVEL_GAME; }

// Overwriting lets a test place a fresh copy over one that the installer has changed; the mode is
// set outright to 0755.
fs::path place_game(const fs::path& from, const fs::path& dir) {
    const fs::path to = dir / "QUORVEL.EXE";
    fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    fs::permissions(to, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
    return to;
}

std::string menu_text(const std::string& display, const std::string& sound) {
    return "Quorvel installation facility\n\n"
           "press\n\n"
           "1) to change display mode, currently " +
           display +
           "\n\n"
           "2) to change sound mode, currently " +
           sound +
           "\n\n"
           "3) to exit, saving changes\n\n"
           "4) to exit, without saving changes\n\n" +
           std::string(12, '\n');
}
