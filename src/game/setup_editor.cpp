// The set-up editor. It checks nothing about the arrangement: from no piece
// to 64, any pattern is a starting position.
#include "game/setup_editor.h"

#include "game/board_cursor.h"
#include "game/game_state.h"
#include "game/keys.h"
#include "game/presses.h"
#include "screen/render.h"

namespace {

// Any kind but NOTHING passes, and of the plain keys just the four that the editing loop acts on.
bool is_editor_command(const Command& command) {
    if (command.kind != CommandKind::KEY) return command.kind != CommandKind::NOTHING;
    const uint8_t key = command.key;
    return key == KEY_ENTER || key == KEY_SPACE || key == 'B' || key == 'W';
}

// Space comes out as EMPTY and so clears the square. Enter would too, so the loop has to leave on
// it before calling here.
uint8_t cell_for_key(uint8_t key) {
    if (key == 'B') return BLACK;
    if (key == 'W') return WHITE;
    return EMPTY;
}

}  // namespace

void write_setup(const Board& board, GameRecord& record) {
    uint8_t count = 0;
    for (Square square = 11; square <= 88; ++square) {
        // Ring cells inside the range, such as 19 and 20, are skipped along with the empty
        // squares.
        if (board[square] != WHITE && board[square] != BLACK) continue;
        ++count;
        record[static_cast<int16_t>(RECORD_SETUP_COUNT + count)] = record_entry(board[square], square);
    }
    record[RECORD_SETUP_COUNT] = count;
    // Moves left from an earlier game must go: a nonzero byte after the set-up is read as a move.
    for (int16_t i = static_cast<int16_t>(RECORD_FIRST_ENTRY + count); i < RECORD_SIZE; ++i) record[i] = 0;
}

void edit_board_setup(Board& board, GameRecord& record) {
    int16_t column = square_column(cursor_square);
    int16_t row = square_row(cursor_square);
    for (;;) {
        draw_square_frame(column, row, 1);
        Command command = read_command(PressPlace::SETUP);
        while (!is_editor_command(command)) command = read_command(PressPlace::SETUP);
        // The frame goes before any square is drawn: a tile would cut into it.
        draw_square_frame(column, row, 0);
        // Choosing a square moves the frame only; changing the piece there takes a key as well.
        if (command.kind == CommandKind::SQUARE) {
            column = square_column(command.square);
            row = square_row(command.square);
            continue;
        }
        if (command.kind == CommandKind::EXTENDED_KEY) {
            move_board_cursor(column, row, command.key);
            continue;
        }
        const uint8_t key = command.key;
        if (key == KEY_ENTER) break;
        const Square square = static_cast<Square>(row * 10 + column);
        board[square] = cell_for_key(key);
        draw_cell(board[square], square);
    }
    // Until Enter the record keeps what it held before; only the board has changed.
    write_setup(board, record);
}
