// quorvel-gam: a saved game (QUORVEL.GAM) shown as a transcript in the
// notation other Reversi programs read, and a move list made into a saved
// game the game loads. The record, its rules and the notation are the
// game's own (game/transcript.h), shared with QGAM.EXE on DOS; this file is
// only the Linux command line and its files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/game_record.h"
#include "game/saved_game.h"
#include "game/transcript.h"
#include "platform/pc/pc_file.h"

namespace {

constexpr char SYNOPSIS[] =
    "Usage: quorvel-gam FILE\n"
    "       quorvel-gam --make [--force] OUT [level N] [first black|white] [setup PIECES] MOVE...\n";
constexpr char DESCRIPTION[] =
    "Prints the saved game FILE (QUORVEL.GAM) as a transcript: its level, who\n"
    "moved first, any set-up pieces, then the moves (f5 d6 c3 ...; passes are\n"
    "implied). --make writes the game the transcript's words describe to OUT,\n"
    "which Quorvel loads as QUORVEL.GAM. Moves may be pasted as other programs\n"
    "write them: together or apart, with commas, in either case, with move\n"
    "numbers (1. f5 d6 2. c3) and with passes spelled out (pass, PA or --)\n"
    "where one is due. A move that is not legal, or a list that leaves White\n"
    "to move (the game goes on with Black's move after a load), is refused and\n"
    "nothing is written. An OUT that exists and is not a saved game is kept\n"
    "unless --force is given. quorvel-gam --make OUT $(quorvel-gam FILE)\n"
    "copies a game.\n";

// A command line that asks for nothing the program does: why, and how it
// is used.
int wrong_use(const char* why, const char* what = "") {
    std::fprintf(stderr, "quorvel-gam: %s%s\n%sTry 'quorvel-gam --help' for more.\n", why, what, SYNOPSIS);
    return 2;
}

// What open_plain gives as its error for a pipe, a device or a socket.
constexpr int NOT_PLAIN = -1;

// Opens a plain file to read it, without waiting: a pipe with no writer, or
// a terminal, would otherwise hold the open for ever. -1 when it fails, with
// the cause (an errno value, or NOT_PLAIN) in error.
int open_plain(const char* path, int& error) {
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    error = errno;
    if (descriptor < 0) return -1;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : status.st_mode != 0 ? NOT_PLAIN : errno;
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

const char* cause(int error) {
    return error == NOT_PLAIN ? "not a plain file (a pipe or a device)" : std::strerror(error);
}

// Reads the first bytes of the file: the count read, or -1 with errno set.
ssize_t read_start(int descriptor, uint8_t* bytes, size_t length) {
    size_t done = 0;
    while (done < length) {
        const ssize_t got = ::read(descriptor, bytes + done, length - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

int show(const char* path) {
    int error = 0;
    const int descriptor = open_plain(path, error);
    if (descriptor < 0) {
        std::fprintf(stderr, "quorvel-gam: %s: %s\n", path, cause(error));
        return 1;
    }
    // Only the first 67 bytes count, as for the game's own load.
    GameRecord record{};
    const ssize_t got = read_start(descriptor, record.byte, RECORD_SIZE);
    error = errno;
    ::close(descriptor);
    if (got < 0) {
        std::fprintf(stderr, "quorvel-gam: %s: %s\n", path, std::strerror(error));
        return 1;
    }
    char text[TRANSCRIPT_SIZE];
    if (got != RECORD_SIZE || !write_transcript(record, text)) {
        std::fprintf(stderr, "quorvel-gam: %s is not a saved game that Quorvel would load\n", path);
        return 1;
    }
    std::fputs(text, stdout);
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "quorvel-gam: the transcript could not be written: %s\n", std::strerror(errno));
        return 1;
    }
    return 0;
}

// Whether OUT may be replaced: a saved game, an empty file or nothing yet
// may; a file of any other kind is the user's and is kept (a plain one
// unless force is given). Says why when it may not.
bool may_replace(const char* path, bool force) {
    struct stat status {};
    if (::stat(path, &status) != 0) {
        if (errno == ENOENT) return true;
        std::fprintf(stderr, "quorvel-gam: %s: %s; nothing was written\n", path, std::strerror(errno));
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        std::fprintf(stderr, "quorvel-gam: %s: %s; nothing was written\n", path,
                     cause(S_ISDIR(status.st_mode) ? EISDIR : NOT_PLAIN));
        return false;
    }
    if (force || status.st_size == 0) return true;
    int error = 0;
    const int descriptor = open_plain(path, error);
    if (descriptor < 0) {
        std::fprintf(stderr, "quorvel-gam: %s: %s; nothing was written\n", path, cause(error));
        return false;
    }
    GameRecord record{};
    Board board;
    const bool saved_game =
        read_start(descriptor, record.byte, RECORD_SIZE) == RECORD_SIZE && is_playable_record(record, board);
    ::close(descriptor);
    if (!saved_game) {
        std::fprintf(stderr,
                     "quorvel-gam: %s is not a saved game, and is kept: nothing was written (--force "
                     "replaces it)\n",
                     path);
    }
    return saved_game;
}

int make(const char* path, const char* const* words, int count, bool force) {
    GameRecord record{};
    const TranscriptError error = read_transcript(words, count, record);
    if (error.word >= 0) {
        const char* word = words[error.word];
        if (error.at == 0 && word[error.length] == 0) {
            std::fprintf(stderr, "quorvel-gam: word %d, \"%s\", %s; nothing was written\n", error.word + 1,
                         word, error.reason);
        } else {
            std::fprintf(stderr, "quorvel-gam: \"%.*s\" in word %d %s; nothing was written\n",
                         static_cast<int>(error.length), word + error.at, error.word + 1, error.reason);
        }
        return 1;
    }
    if (error.reason[0] != 0) {
        std::fprintf(stderr, "quorvel-gam: the transcript %s; nothing was written\n", error.reason);
        return 1;
    }
    if (!may_replace(path, force)) return 1;
    // A scratch name of the converter's own, never the game's QUORVEL.$$$,
    // which may hold a save that was cut off and that the game still loads.
    errno = 0;
    if (!file_replace(path, "quorvel-gam", record.byte, RECORD_SIZE)) {
        const char* why = errno != 0 ? std::strerror(errno) : "the disk did not keep what was written";
        struct stat status {};
        if (::stat(path, &status) == 0 && (status.st_mode & 0222) == 0) why = "the file is read-only";
        std::fprintf(stderr, "quorvel-gam: %s could not be written: %s\n", path, why);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(SYNOPSIS, stdout);
        std::fputs(DESCRIPTION, stdout);
        return 0;
    }
    bool making = false;
    bool force = false;
    int at = 1;
    for (; at < argc && argv[at][0] == '-'; ++at) {
        if (std::strcmp(argv[at], "--make") == 0 && !making) {
            making = true;
        } else if (std::strcmp(argv[at], "--force") == 0 && !force) {
            force = true;
        } else {
            return wrong_use(argv[at], " is not an option here");
        }
    }
    if (making) {
        if (at == argc) return wrong_use("--make needs the name of the file to write");
        // Read as a move list, a late --force would be a pass ("--") and a
        // word that is no move.
        for (int late = at + 1; late < argc; ++late) {
            if (std::strcmp(argv[late], "--force") == 0) return wrong_use("--force goes before OUT");
        }
        return make(argv[at], argv + at + 1, argc - at - 1, force);
    }
    if (force) return wrong_use("--force goes with --make");
    if (at == argc) return wrong_use("no saved game named");
    if (at < argc - 1) return wrong_use("one saved game at a time");
    return show(argv[at]);
}
