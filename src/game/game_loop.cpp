// The game loop: the person's half and the computer's half in turn until
// neither side can move or the person quits.
#include "game/game_loop.h"

#include "game/game_state.h"
#include "game/keys.h"
#include "game/panel.h"
#include "game/person_turn.h"
#include "game/start_menu.h"
#include "platform/pc/pc_keyboard.h"
#include "platform/pc/pc_timer.h"
#include "screen/layout.h"
#include "screen/sound.h"

namespace {

constexpr uint16_t PERSON_PASS_MS = 3000;
constexpr uint16_t COMPUTER_PASS_MS = 1000;

// The computer's move found, cued, recorded, shown and played. The opening
// move always searches, so that a game the computer opens is not the same
// every time.
void play_computer_move(bool single_move_shortcut) {
    if (single_move_shortcut && has_single_move(game_board, WHITE)) {
        computer_move = first_legal_move(game_board, WHITE);
    } else {
        computer_move = search_move(game_board, WHITE, game_level);
    }
    sound_cue(MOVE_CUE_HERTZ, MOVE_CUE_MS);
    append_move(game_record, WHITE, computer_move);
    show_move(game_board, WHITE, computer_move);
    cursor_square = computer_move;
    apply_move(game_board, computer_move, WHITE);
}

}  // namespace

void start_new_game() {
    start_fresh_record(game_record, game_level);
    rebuild_position(game_record, game_board);
    cursor_square = OPENING_CURSOR_SQUARE;
}

void computer_opening_move() {
    game_record[RECORD_FIRST_MOVER] = WHITE;
    show_message(MESSAGE_THINKING);
    if (!must_pass(game_board, WHITE)) play_computer_move(false);
    write_score_lines(game_board);
}

void computer_turn() {
    show_message(MESSAGE_THINKING);
    play_computer_move(true);
    write_score_lines(game_board);
}

void run_turn_loop() {
    while (!game_over && !quit_flag) {
        if (must_pass(game_board, BLACK)) {
            show_message(" You forfeit your move  ");
            wait_ms(PERSON_PASS_MS);
        } else {
            show_message(MESSAGE_YOUR_MOVE);
            person_turn(game_board, person_move);
            if (!quit_flag) {
                append_move(game_record, BLACK, person_move);
                show_message(MESSAGE_BLANK);
                apply_move(game_board, person_move, BLACK);
                write_score_lines(game_board);
            }
        }
        set_game_over(game_board);
        if (must_pass(game_board, WHITE) || quit_flag) {
            if (!game_over && !quit_flag) {
                show_message("   I forfeit my move    ");
                sound_cue(MOVE_CUE_HERTZ, MOVE_CUE_MS);
                wait_ms(COMPUTER_PASS_MS);
            }
        } else {
            computer_turn();
        }
        set_game_over(game_board);
        if (game_over && !quit_flag) announce_result();
    }
}

void announce_result() {
    const int16_t white = count_pieces(game_board, WHITE);
    const int16_t black = count_pieces(game_board, BLACK);
    if (white > black) {
        show_message("         I win!         ");
    } else if (black > white) {
        show_message("        You win!        ");
    } else {
        show_message("        A tie!         ");
    }
    // The key that dismisses the result is left for the start menu, which
    // throws it away with any others before reading a command.
    discard_waiting_keys();
    wait_for_key();
}

void play_one_game() {
    start_new_game();
    run_start_menu(game_board, game_level, computer_first);
    show_options_menu();
    if (computer_first) computer_opening_move();
    game_over = 0;
    quit_flag = 0;
    run_turn_loop();
}
