// Keeping the record and the board in step: a fresh record, appending a
// move, rebuilding the board from the record, and taking back the person's
// last move.
#include "game/game_record.h"

#include "screen/layout.h"
#include "screen/render.h"

namespace {

constexpr uint8_t OPENING_ENTRIES[4] = {WHITE_ENTRY_BIT | 44, 45, 54, WHITE_ENTRY_BIT | 55};

}  // namespace

void start_fresh_record(GameRecord& record, int16_t level) {
    for (uint8_t& entry : record.byte) entry = 0;
    record[RECORD_LEVEL] = static_cast<uint8_t>(level);
    record[RECORD_FIRST_MOVER] = BLACK;
    record[RECORD_SETUP_COUNT] = 4;
    for (int16_t i = 0; i < 4; ++i) record[static_cast<int16_t>(RECORD_FIRST_ENTRY + i)] = OPENING_ENTRIES[i];
}

void append_move(GameRecord& record, uint8_t side, Square square) {
    for (int16_t i = RECORD_FIRST_ENTRY; i < RECORD_SIZE; ++i) {
        if (record[i] == 0) {
            record[i] = record_entry(side, square);
            return;
        }
    }
}

void rebuild_position(const GameRecord& record, Board& board) {
    for (int16_t cell = 0; cell < 100; ++cell) board[cell] = is_ring_cell(cell) ? BORDER : EMPTY;
    const int16_t first_move = static_cast<int16_t>(RECORD_FIRST_ENTRY + record[RECORD_SETUP_COUNT]);
    for (int16_t i = RECORD_FIRST_ENTRY; i < first_move && i < RECORD_SIZE; ++i)
        board[entry_square(record[i])] = entry_side(record[i]);
    for (int16_t i = first_move; i < RECORD_SIZE; ++i) {
        if (record[i] != 0) apply_move(board, entry_square(record[i]), entry_side(record[i]));
    }
}

void take_back_move(GameRecord& record, Board& board) {
    const int16_t first_move = static_cast<int16_t>(RECORD_FIRST_ENTRY + record[RECORD_SETUP_COUNT]);
    int16_t last_black = 0;
    for (int16_t i = RECORD_SIZE - 1; i >= RECORD_FIRST_ENTRY; --i) {
        if (record[i] != 0 && entry_side(record[i]) == BLACK) {
            last_black = i;
            break;
        }
    }
    // A set-up piece, or a computer move made before the person's first,
    // is never taken back.
    if (last_black >= first_move) {
        for (int16_t i = last_black; i < RECORD_SIZE; ++i) record[i] = 0;
    }
    rebuild_position(record, board);
    for (Square square = 11; square <= 88; ++square) {
        if (!is_ring_cell(square)) draw_cell(board[square], square);
    }
    // The counts change with the board; leaving them until the person's next
    // move would show a score that belongs to no position on the screen.
    write_score_lines(board);
}
