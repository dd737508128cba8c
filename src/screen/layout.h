// Where everything stands on the game screen: its panel, its texts and the
// lines written into its fields, every menu, and the position with its
// counts.
#pragma once
#include <cstdint>
#include "engine/board.h"

// The message line's MESSAGE_COLUMN, MESSAGE_ROW and MESSAGE_WIDTH, which
// the web page and the tests read too.
#include "shared_values.h"
// Every menu's lines start at (57, 16), one a row; the menu's box encloses
// columns 55 to 76 within its lines.
constexpr int16_t MENU_COLUMN = 57;
constexpr int16_t MENU_FIRST_ROW = 16;
constexpr int MENU_ROWS = 7;
constexpr int16_t MENU_INSIDE_LEFT = 55, MENU_INSIDE_RIGHT = 76;
// The level prompt's "1 - 3" starts in this column of the message line.
constexpr int16_t LEVEL_PROMPT_DIGITS_COLUMN = 69;

extern const char game_notice[];  // 14 characters at (59, 3)

// The game screen as the game-start menu draws it at the start of every
// game, over whatever is there: the border, the board's squares, its
// outline, the panel boxes and texts, with the level shown.
void draw_game_screen(const Board& board, int16_t level);

// The menus, each over the whole menu area of the one before it.
// The seven menu lines of the game-start menu, as rewritten after set-up and
// after a computer-versus-computer game.
void rewrite_start_menu_lines();
void show_setup_menu();
// Only the menu lines: the heading stays from the game-start menu.
void show_two_level_menu();
void show_options_menu();
// The in-game menu's first line once the level has been changed.
void rewrite_level_command_line();

// Puts a message on the message line.
void show_message(const char* text);
// The level prompt on the message line, offering 1 to highest.
void show_level_prompt(int16_t highest);

// Every square of the board as the position has it, and both counts.
void redraw_board(const Board& board);

// The BLACK count at (70, 7) and the WHITE count at (70, 8), each followed by
// a line end; the replay writes them without one.
void write_score_lines(const Board& board);
void write_replay_score_lines(const Board& board);
// The person line and the level line of a game against the computer.
void write_person_and_level_lines(int16_t level);
// Both lines as level lines, for the computer playing itself.
void write_two_level_lines(int16_t first_level, int16_t second_level);
// The level line after a game is loaded, its counts left standing.
void write_loaded_level_line(int16_t level);
// Only the level's digit, when the level is changed.
void write_level_digit(int16_t level);
