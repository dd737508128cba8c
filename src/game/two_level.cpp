// The two-level mode of the game-start menu. BLACK, at the first level,
// moves first; a colour that cannot move is passed over without a word.
// There are no pauses and no sounds, and one waiting key (or, with none,
// one press) is looked at after each search, of which only Q counts.
#include "game/two_level.h"

#include "game/game_state.h"
#include "game/keys.h"
#include "game/panel.h"
#include "game/presses.h"
#include "platform/pc/pc_keyboard.h"
#include "screen/layout.h"
#include "screen/render.h"

namespace {

constexpr int16_t QUIT_PROMPT = 0;

// A level 1..3, or QUIT_PROMPT for Q.
int16_t ask_two_level(const char* prompt) {
    show_message(prompt);
    for (;;) {
        const uint8_t key = read_menu_key(PressPlace::TWO_LEVEL_PROMPT);
        if (key >= '1' && key <= '0' + HIGHEST_LEVEL) return static_cast<int16_t>(key - '0');
        if (key == 'Q') return QUIT_PROMPT;
    }
}

void check_for_quit() {
    if (key_waiting()) {
        if (read_upper_key() == 'Q') quit_flag = 1;
        return;
    }
    PointerPress press;
    if (!pointer_press_waiting() || !read_pointer_press(press)) return;
    const Command command = press_command(PressPlace::TWO_LEVEL_PLAY, press);
    if (command.kind == CommandKind::KEY && command.key == 'Q') quit_flag = 1;
}

void draw_move(const Board& board, uint8_t side, Square square) {
    draw_cell(side, square);
    draw_turned_pieces(board, side, square);
}

void black_turn(Board& board, int16_t black_level) {
    show_message("      Black's turn     ");
    // The search runs even for a single legal move: this side has no shortcut.
    const Square move = search_move(board, BLACK, black_level);
    check_for_quit();
    draw_move(board, BLACK, move);
    // A quit leaves the move drawn but unplayed.
    if (quit_flag) return;
    apply_move(board, move, BLACK);
    write_score_lines(board);
}

void white_turn(Board& board, int16_t white_level) {
    show_message("      White's turn     ");
    const Square move = has_single_move(board, WHITE) ? first_legal_move(board, WHITE)
                                                      : search_move(board, WHITE, white_level);
    check_for_quit();
    draw_move(board, WHITE, move);
    apply_move(board, move, WHITE);
    write_score_lines(board);
}

void play_game_between_levels(Board& board, int16_t black_level, int16_t white_level) {
    game_over = 0;
    quit_flag = 0;
    while (!game_over && !quit_flag) {
        if (!must_pass(board, BLACK)) black_turn(board, black_level);
        set_game_over(board);
        if (!must_pass(board, WHITE) && !quit_flag) white_turn(board, white_level);
        set_game_over(board);
    }
}

}  // namespace

void play_two_levels(Board& board, int16_t level) {
    show_two_level_menu();

    const int16_t black_level = ask_two_level(" What level for first? ");
    const int16_t white_level =
        black_level == QUIT_PROMPT ? QUIT_PROMPT : ask_two_level(" What level for second?");
    const bool played = white_level != QUIT_PROMPT;
    if (played) {
        show_message(MESSAGE_BLANK);
        write_two_level_lines(black_level, white_level);
        // A set-up position does not hold two pieces of each colour.
        write_score_lines(board);
        play_game_between_levels(board, black_level, white_level);

        set_standard_opening(board);
        show_message("       Game over       ");
        // The final position stays on the screen until a fresh key; the menu
        // throws that key away.
        discard_waiting_keys();
        wait_for_key();
        redraw_board(board);
        start_fresh_record(game_record, level);
    }
    // Without a game the board may still hold a set-up position, and the
    // record keeps describing it.
    show_message(MESSAGE_WHAT_TO_DO);
    write_person_and_level_lines(level);
    // After Q at a prompt the board may hold a set-up position: the counts
    // are its own, not the opening's two and two.
    write_score_lines(board);
    rewrite_start_menu_lines();
}
