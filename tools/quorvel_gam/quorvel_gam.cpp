// quorvel-gam: a saved game (QUORVEL.GAM) shown as a transcript in the
// notation other Reversi programs read, and a move list made into a saved
// game the game loads. The record, its rules and the notation are the
// game's own (game/transcript.h); this file is only the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "game/game_record.h"
#include "game/saved_game.h"
#include "game/transcript.h"
#include "platform/pc/pc_file.h"

namespace {

constexpr char USAGE[] =
    "Usage: quorvel-gam FILE\n"
    "       quorvel-gam --make OUT [level N] [first black|white] [setup PIECES] MOVE...\n"
    "Prints the saved game FILE (QUORVEL.GAM) as a transcript: its level, who\n"
    "moved first, any set-up pieces, then the moves (f5 d6 c3 ...; passes are\n"
    "implied). --make writes the game the transcript's words describe to OUT,\n"
    "which Quorvel loads as QUORVEL.GAM; a move that is not legal is refused\n"
    "and nothing is written. quorvel-gam --make OUT $(quorvel-gam FILE) copies\n"
    "a game.\n";

int show(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "quorvel-gam: %s: %s\n", path, std::strerror(errno));
        return 1;
    }
    // Only the first 67 bytes count, as for the game's own load.
    GameRecord record{};
    const size_t got = std::fread(record.byte, 1, RECORD_SIZE, file);
    std::fclose(file);
    char text[TRANSCRIPT_SIZE];
    if (got != RECORD_SIZE || !write_transcript(record, text)) {
        std::fprintf(stderr, "quorvel-gam: %s is not a saved game that Quorvel would load\n", path);
        return 1;
    }
    std::fputs(text, stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

int make(const char* path, const char* const* words, int count) {
    GameRecord record{};
    const TranscriptError error = read_transcript(words, static_cast<int16_t>(count), record);
    if (error.word >= 0) {
        std::fprintf(stderr, "quorvel-gam: word %d, \"%s\", %s; nothing was written\n", error.word + 1,
                     words[error.word], error.reason);
        return 1;
    }
    if (error.reason[0] != 0) {
        std::fprintf(stderr, "quorvel-gam: the transcript %s; nothing was written\n", error.reason);
        return 1;
    }
    if (!file_replace(path, SAVED_GAME_SCRATCH, record.byte, RECORD_SIZE)) {
        std::fprintf(stderr, "quorvel-gam: %s could not be written\n", path);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    if (argc == 2 && argv[1][0] != '-') return show(argv[1]);
    if (argc >= 3 && std::strcmp(argv[1], "--make") == 0) return make(argv[2], argv + 3, argc - 3);
    std::fputs(USAGE, stderr);
    return 2;
}
