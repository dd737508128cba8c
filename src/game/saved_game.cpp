// Saving and loading QUORVEL.GAM.
#include "game/saved_game.h"

#include "platform/pc/pc_file.h"

const char SAVED_GAME_NAME[] = "QUORVEL.GAM";
const char SAVED_GAME_SCRATCH[] = "QUORVEL.$$$";

namespace {

bool is_playable(Square square) { return square >= 11 && square <= 88 && !is_ring_cell(square); }

// Reads a whole record from the named file: at least 67 bytes, of which the
// first 67 count (a copy made by DOS may end in a 1Ah mark). A name that is
// no plain file has no length and is passed over.
bool read_record(const char* name, GameRecord& record, Board& board) {
    const int16_t handle = file_open(name, FILE_READ);
    if (handle < 0) return false;
    const bool whole =
        file_length(handle) >= RECORD_SIZE && file_read(handle, record.byte, RECORD_SIZE) == RECORD_SIZE;
    file_close(handle);
    return whole && is_playable_record(record, board);
}

// A save passes through these states, and a power cut can stop it in any:
//   1. the scratch file being written: QUORVEL.GAM is the previous save (or
//      missing, before the first), the scratch file partial;
//   2. the scratch file whole, QUORVEL.GAM still the previous save;
//   3. QUORVEL.GAM removed, the scratch file whole and not yet renamed (on
//      DOS, whose rename does not replace; a Linux save renames over the
//      old file in one step, from a scratch name of its process's own, but
//      the folder may be one DOSBox saved in);
//   4. the scratch file renamed: QUORVEL.GAM is the new save.
// Loads read QUORVEL.GAM in 1, 2 and 4 (in 1 and 2 the save never said it
// was done); only state 3 leaves the game in the scratch file, taken when
// there is nothing of the name QUORVEL.GAM and the scratch file is a plain
// file of its own that holds a record a game can reach. A partial scratch file of
// state 1 holds none.
bool interrupted_save_waiting() {
    if (file_kind(SAVED_GAME_NAME) != FILE_MISSING || file_kind(SAVED_GAME_SCRATCH) != FILE_PLAIN)
        return false;
    GameRecord record;
    Board board;
    return read_record(SAVED_GAME_SCRATCH, record, board);
}

// Whether a save may write what the name reaches. A plain file of its own
// is replaced whatever it holds, as DOS's create replaces it; but a name
// that is a link (or a file with other names) is written through, and what
// it reaches may be anything of the player's: it is written only when it
// is a saved game, an empty file, or nothing yet.
bool may_write_through(const char* name) {
    if (file_kind(name) != FILE_OTHER) return true;
    const int16_t handle = file_open(name, FILE_READ);
    if (handle < 0) return file_open_fault() == FILE_FAULT_MISSING;
    const int32_t length = file_length(handle);
    file_close(handle);
    GameRecord record;
    Board board;
    return length == 0 || read_record(name, record, board);
}

}  // namespace

bool save_game(const GameRecord& record) {
    // State 3 is finished first, so that a save that then fails leaves the
    // game that was interrupted as QUORVEL.GAM rather than losing it with
    // its scratch file.
    if (interrupted_save_waiting()) file_rename(SAVED_GAME_SCRATCH, SAVED_GAME_NAME);
    if (!may_write_through(SAVED_GAME_NAME)) return false;
    // Through a scratch file, so a disk that fills up or fails half-way
    // leaves the previous save as it was.
    return file_replace(SAVED_GAME_NAME, SAVED_GAME_SCRATCH, record.byte, RECORD_SIZE);
}

uint8_t is_playable_record(const GameRecord& record, Board& board) {
    // Byte 1, who moved first, decides nothing and is kept as it is.
    const uint8_t level = record[RECORD_LEVEL];
    const uint8_t setup_count = record[RECORD_SETUP_COUNT];
    if (level < 1 || level > 3) return 0;
    if (setup_count > MAX_ENTRIES) return 0;

    for (int16_t cell = 0; cell < 100; ++cell) board[cell] = is_ring_cell(cell) ? BORDER : EMPTY;
    // Which squares the record has named so far: a set-up piece or a move
    // on a square already named cannot come from any game.
    bool named[100] = {};
    const int16_t first_move = static_cast<int16_t>(RECORD_FIRST_ENTRY + setup_count);
    bool moves_ended = false;
    for (int16_t i = RECORD_FIRST_ENTRY; i < RECORD_SIZE; ++i) {
        const uint8_t entry = record[i];
        if (entry == 0) {
            if (i < first_move) return 0;
            moves_ended = true;
            continue;
        }
        if (moves_ended) return 0;
        const Square square = entry_square(entry);
        if (!is_playable(square) || named[square]) return 0;
        named[square] = true;
        const uint8_t side = entry_side(entry);
        if (i < first_move) {
            board[square] = side;
        } else {
            if (!is_legal_move(board, square, side)) return 0;
            apply_move(board, square, side);
        }
    }
    return 1;
}

uint8_t load_game(GameRecord& record, Board& board) {
    const char* name = interrupted_save_waiting() ? SAVED_GAME_SCRATCH : SAVED_GAME_NAME;
    GameRecord read;
    Board read_board;
    if (!read_record(name, read, read_board)) return 0;
    record = read;
    rebuild_position(record, board);
    return 1;
}
