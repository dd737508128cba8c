// Where everything stands on the screen and the fixed pictures: the game
// screen's panel, its texts, the in-game options menu, the title screen
// with its turning name, and the two sound cues.
#pragma once
#include <cstdint>
#include "engine/board.h"

constexpr int16_t MESSAGE_COLUMN = 54;
constexpr int16_t MESSAGE_ROW = 11;

extern const uint8_t title_frames[5][80];
extern const char game_notice[];  // 14 characters at (59, 3)

// The game screen as the game-start menu draws it at the start of every
// game, over whatever is there: the border, the board's squares, its
// outline, the panel boxes and texts, with the level shown.
void draw_game_screen(const Board& board, int16_t level);
// The seven menu lines of the game-start menu, as rewritten after set-up and
// after a computer-versus-computer game.
void rewrite_start_menu_lines();
// Puts a message on the message line.
void show_message(const char* text);
void show_options_menu();
void show_title_screen();
void sound_cue(int16_t frequency, int16_t duration);

constexpr int16_t MOVE_CUE_HERTZ = 440, MOVE_CUE_MS = 80;
constexpr int16_t ILLEGAL_CUE_HERTZ = 100, ILLEGAL_CUE_MS = 300;
