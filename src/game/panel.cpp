// The level prompt and the drawing of a move, shared by the game loop, the
// person's turn, the record and the menus.
#include "game/panel.h"

#include "game/presses.h"
#include "platform/pc/pc_timer.h"
#include "screen/layout.h"
#include "screen/render.h"

int16_t ask_level() {
    show_level_prompt(HIGHEST_LEVEL);
    // There is no way out of the prompt but a level.
    for (;;) {
        const uint8_t key = read_menu_key(PressPlace::LEVEL_PROMPT);
        if (key >= '1' && key <= '0' + HIGHEST_LEVEL) return static_cast<int16_t>(key - '0');
    }
}

void draw_turned_pieces(const Board& board, uint8_t side, Square square) {
    for (Square turned = 11; turned <= 88; ++turned) {
        if (is_flipped_by(board, side, turned, square)) draw_cell(side, turned);
    }
}

void show_move(const Board& board, uint8_t side, Square square) {
    draw_cell(side, square);
    wait_ms(SHOW_MOVE_PAUSE_MS);
    draw_turned_pieces(board, side, square);
}
