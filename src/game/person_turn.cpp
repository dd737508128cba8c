// The person's turn and its commands. The cursor frame is shown only while
// a key is awaited, so nothing is drawn under it.
#include "game/person_turn.h"

#include "game/board_cursor.h"
#include "game/game_state.h"
#include "game/keys.h"
#include "game/panel.h"
#include "game/presses.h"
#include "game/saved_game.h"
#include "platform/pc/pc_keyboard.h"
#include "platform/pc/pc_timer.h"
#include "screen/layout.h"
#include "screen/sound.h"
#include "screen/render.h"

namespace {

constexpr uint16_t QUIT_PAUSE_MS = 3000;
// A save that fails is told as an illegal move is; padded to the line's 23
// characters so that the next message covers it whole.
constexpr char MESSAGE_NOT_SAVED[] = " The game was not saved";

struct TurnCursor {
    int16_t column;
    int16_t row;
};

bool is_turn_command(const Command& command) {
    if (command.kind != CommandKind::KEY) return command.kind != CommandKind::NOTHING;
    switch (command.key) {
    case KEY_ENTER:
    case 'D':
    case 'H':
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
    case 'T': return true;
    default: return false;
    }
}

void set_level(GameRecord& record) {
    game_level = ask_level();
    record[RECORD_LEVEL] = static_cast<uint8_t>(game_level);
    show_message(MESSAGE_BLANK);
    rewrite_level_command_line();
    write_level_digit(game_level);
    show_message(MESSAGE_YOUR_MOVE);
}

void give_hint(const Board& board, TurnCursor& cursor) {
    show_message(MESSAGE_THINKING);
    const Square hint = has_single_move(board, BLACK) ? first_legal_move(board, BLACK)
                                                      : search_move(board, BLACK, game_level);
    sound_cue(MOVE_CUE_HERTZ, MOVE_CUE_MS);
    cursor.column = square_column(hint);
    cursor.row = square_row(hint);
    show_message(MESSAGE_YOUR_MOVE);
}

void frame_legal_moves(const Board& board, int16_t on) {
    for (Square square = 11; square <= 88; ++square) {
        if (!is_ring_cell(square) && is_legal_move(board, square, BLACK))
            draw_square_frame(square_column(square), square_row(square), on);
    }
}

void show_possible_moves(const Board& board, TurnCursor& cursor) {
    if (has_single_move(board, BLACK)) {
        const Square only = first_legal_move(board, BLACK);
        cursor.column = square_column(only);
        cursor.row = square_row(only);
        return;
    }
    frame_legal_moves(board, 1);
    show_message(" Press key to continue ");
    // Only a key pressed while the frames are shown dismisses them, and it is
    // used up here.
    discard_waiting_keys();
    wait_for_key();
    discard_waiting_keys();
    show_message(MESSAGE_YOUR_MOVE);
    frame_legal_moves(board, 0);
}

}  // namespace

void person_turn(Board& board, int16_t& move) {
    TurnCursor cursor = {square_column(cursor_square), square_row(cursor_square)};
    // Whether the message line still says a save failed, so that a save
    // that then works does not leave it saying so.
    bool not_saved_shown = false;
    for (;;) {
        draw_square_frame(cursor.column, cursor.row, 1);
        Command command = read_command(PressPlace::PERSON_TURN);
        while (!is_turn_command(command)) command = read_command(PressPlace::PERSON_TURN);
        draw_square_frame(cursor.column, cursor.row, 0);
        if (command.kind == CommandKind::EXTENDED_KEY) {
            move_board_cursor(cursor.column, cursor.row, command.key);
            continue;
        }
        uint8_t key = command.key;
        // A square pressed is the cursor put there and Enter.
        if (command.kind == CommandKind::SQUARE) {
            cursor.column = square_column(command.square);
            cursor.row = square_row(command.square);
            key = KEY_ENTER;
        }
        // S decides for itself; every command but a cursor key and T writes over it.
        if (key != 'T' && key != 'S') not_saved_shown = false;

        switch (key) {
        case KEY_ENTER: {
            const Square square = static_cast<Square>(cursor.row * 10 + cursor.column);
            if (is_legal_move(board, square, BLACK)) {
                show_move(board, BLACK, square);
                move = square;
                return;
            }
            show_message("     Illegal move      ");
            sound_cue(ILLEGAL_CUE_HERTZ, ILLEGAL_CUE_MS);
            break;
        }
        case 'D': set_level(game_record); break;
        case 'H': give_hint(board, cursor); break;
        case 'P': show_possible_moves(board, cursor); break;
        case 'Q':
            show_message("        Coward!!       ");
            wait_ms(QUIT_PAUSE_MS);
            quit_flag = 1;
            return;
        case 'R':
            show_message(MESSAGE_BLANK);
            replay_game(game_record, board);
            show_message(MESSAGE_WHAT_TO_DO);
            break;
        case 'S':
            if (!save_game(game_record)) {
                show_message(MESSAGE_NOT_SAVED);
                sound_cue(ILLEGAL_CUE_HERTZ, ILLEGAL_CUE_MS);
                not_saved_shown = true;
            } else if (not_saved_shown) {
                show_message(MESSAGE_YOUR_MOVE);
                not_saved_shown = false;
            }
            break;
        case 'T': take_back_move(game_record, board); break;
        default: break;
        }
    }
}
