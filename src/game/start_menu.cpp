// The game-start menu's command loop. Keys typed before each command is
// awaited are thrown away, so a key meant for something earlier (the result,
// the end of a two-level game) never starts anything here.
#include "game/start_menu.h"

#include "game/game_state.h"
#include "game/keys.h"
#include "game/panel.h"
#include "game/presses.h"
#include "game/saved_game.h"
#include "game/setup_editor.h"
#include "game/two_level.h"
#include "platform/pc/pc_exit.h"
#include "platform/pc/pc_keyboard.h"
#include "screen/layout.h"
#include "screen/render.h"
#include "screen/video.h"

namespace {

// C, D, L and the run P to T. R has no action: like every command it lets
// the keys typed after it be thrown away.
bool is_menu_command(uint8_t key) {
    return key == 'C' || key == 'D' || key == 'L' || (key >= 'P' && key <= 'T');
}

void set_menu_level(int16_t& level) {
    level = ask_level();
    game_record[RECORD_LEVEL] = static_cast<uint8_t>(level);
    show_message(MESSAGE_BLANK);
    show_message(MESSAGE_WHAT_TO_DO);
    write_level_digit(level);
}

bool load_saved_game(Board& board, int16_t& level) {
    if (!load_game(game_record, board)) return false;
    redraw_board(board);
    level = static_cast<int8_t>(game_record[RECORD_LEVEL]);
    write_loaded_level_line(level);
    return true;
}

void set_up_board(Board& board) {
    discard_waiting_keys();
    show_setup_menu();
    edit_board_setup(board, game_record);
    rewrite_start_menu_lines();
    // The panel counts the position just set up, not the one before it.
    write_score_lines(board);
}

}  // namespace

void run_start_menu(Board& board, int16_t& level, int16_t& computer_first_flag) {
    draw_game_screen(board, level);
    for (;;) {
        discard_waiting_keys();
        uint8_t key = read_menu_key(PressPlace::START_MENU);
        while (!is_menu_command(key)) key = read_menu_key(PressPlace::START_MENU);
        switch (key) {
        case 'C': computer_first_flag = 1; return;
        case 'P': computer_first_flag = 0; return;
        case 'D': set_menu_level(level); break;
        case 'L':
            if (load_saved_game(board, level)) {
                computer_first_flag = 0;
                return;
            }
            break;
        case 'Q': restore_video_mode(); program_exit(0);
        case 'S': set_up_board(board); break;
        case 'T': play_two_levels(board, level); break;
        default: break;
        }
    }
}
