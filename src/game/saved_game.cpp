// Saving and loading QUORVEL.GAM.
#include "game/saved_game.h"

#include "platform/pc/pc_file.h"

const char SAVED_GAME_NAME[] = "QUORVEL.GAM";
const char SAVED_GAME_SCRATCH[] = "QUORVEL.$$$";

namespace {

bool is_playable(Square square) { return square >= 11 && square <= 88 && !is_ring_cell(square); }

}  // namespace

void save_game(const GameRecord& record) {
    // Through a scratch file, so a disk that fills up or fails half-way
    // leaves the previous save as it was.
    file_replace(SAVED_GAME_NAME, SAVED_GAME_SCRATCH, record.byte, RECORD_SIZE);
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
    const int16_t handle = file_open(SAVED_GAME_NAME, FILE_READ);
    if (handle < 0) return 0;
    // Only the first 67 bytes count: a copy made by DOS may end in a 1Ah mark.
    // A name that is no plain file has no length and is passed over.
    GameRecord read_record;
    const bool whole =
        file_length(handle) >= RECORD_SIZE && file_read(handle, read_record.byte, RECORD_SIZE) == RECORD_SIZE;
    file_close(handle);
    Board read_board;
    if (!whole || !is_playable_record(read_record, read_board)) return 0;
    record = read_record;
    rebuild_position(record, board);
    return 1;
}
