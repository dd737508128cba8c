// Any bytes as the saved game QUORVEL.GAM: the load either takes a record
// that a game could have reached, or leaves record and board exactly as
// they were; it never writes outside either of them. Only the first 67
// bytes of a longer file count.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "game/game_record.h"
#include "game/saved_game.h"

namespace {

constexpr uint8_t GUARD = 0xA5;

// The record and the board between guard bytes, so a stray write shows even
// where the sanitizer sees none (the fields are neighbours in one object).
struct Guarded {
    uint8_t before[16];
    GameRecord record;
    uint8_t between[16];
    Board board;
    uint8_t after[16];
};

std::string scratch_directory;

void remove_scratch_directory() {
    std::error_code ignored;
    std::filesystem::remove_all(scratch_directory, ignored);
}

void fail(const char* what) {
    std::fprintf(stderr, "load_fuzz: %s\n", what);
    std::abort();
}

bool guards_intact(const Guarded& g) {
    for (int i = 0; i < 16; ++i) {
        if (g.before[i] != GUARD || g.between[i] != GUARD || g.after[i] != GUARD) return false;
    }
    return true;
}

void check_loaded(const Guarded& g, const uint8_t* data, size_t size) {
    if (size < RECORD_SIZE || std::memcmp(g.record.byte, data, RECORD_SIZE) != 0)
        fail("a record was taken that is not the start of the file");
    const uint8_t level = g.record[RECORD_LEVEL];
    if (level < 1 || level > 3) fail("a level outside 1..3 was taken");
    for (int16_t cell = 0; cell < 100; ++cell) {
        const uint8_t value = g.board[cell];
        if (is_ring_cell(cell) ? value != BORDER : value > BLACK) fail("the board has a cell out of place");
    }
    Board rebuilt;
    rebuild_position(g.record, rebuilt);
    if (std::memcmp(rebuilt.cell, g.board.cell, sizeof rebuilt.cell) != 0)
        fail("the board does not follow from the record");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The game reads QUORVEL.GAM from the current directory: give it one of
    // its own, away from the source tree and the corpus.
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-load-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) fail("no scratch directory");
    scratch_directory = pattern;
    std::filesystem::current_path(scratch_directory);
    std::atexit(remove_scratch_directory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* file = std::fopen(SAVED_GAME_NAME, "wb");
    if (file == nullptr) fail("cannot write the saved game");
    if (size > 0 && std::fwrite(data, 1, size, file) != size) fail("cannot write the saved game");
    std::fclose(file);

    Guarded g;
    std::memset(&g, GUARD, sizeof g);
    for (int16_t i = 0; i < RECORD_SIZE; ++i) g.record[i] = static_cast<uint8_t>(i * 7 + 1);
    for (int16_t cell = 0; cell < 100; ++cell) g.board[cell] = static_cast<uint8_t>(cell % 4);
    const Guarded before = g;

    const uint8_t loaded = load_game(g.record, g.board);
    if (!guards_intact(g)) fail("the load wrote outside the record and the board");
    if (loaded) {
        check_loaded(g, data, size);
    } else if (std::memcmp(&g, &before, sizeof g) != 0) {
        fail("a refused file changed the record or the board");
    }
    return 0;
}
