// The replay: the game shown again from its starting position, a second
// before and after each piece so the eye can follow it. It ends on the
// position it started from, since the record describes the board.
#include "game/game_record.h"
#include "game/panel.h"

#include "platform/pc/pc_timer.h"
#include "screen/layout.h"
#include "screen/render.h"

namespace {

constexpr uint16_t REPLAY_PAUSE_MS = 1000;

}  // namespace

void replay_game(const GameRecord& record, Board& board) {
    for (int16_t cell = 0; cell < 100; ++cell) {
        if (is_ring_cell(cell)) {
            board[cell] = BORDER;
        } else {
            board[cell] = EMPTY;
            draw_cell(EMPTY, cell);
        }
    }
    const int16_t first_move = static_cast<int16_t>(RECORD_FIRST_ENTRY + record[RECORD_SETUP_COUNT]);
    for (int16_t i = RECORD_FIRST_ENTRY; i < first_move && i < RECORD_SIZE; ++i) {
        const Square square = entry_square(record[i]);
        board[square] = entry_side(record[i]);
        draw_cell(board[square], square);
    }
    write_replay_score_lines(board);
    for (int16_t i = first_move; i < RECORD_SIZE; ++i) {
        if (record[i] == 0) continue;
        const uint8_t side = entry_side(record[i]);
        const Square square = entry_square(record[i]);
        wait_ms(REPLAY_PAUSE_MS);
        draw_cell(side, square);
        wait_ms(REPLAY_PAUSE_MS);
        draw_turned_pieces(board, side, square);
        apply_move(board, square, side);
        write_replay_score_lines(board);
    }
}
