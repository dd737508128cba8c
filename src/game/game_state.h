// The state of game control, one object each for the whole run: the board,
// the record, the level, where the person's cursor starts, the flags of the
// current game and the values of the latest search.
#pragma once
#include <cstdint>
#include "engine/board.h"
#include "engine/search.h"
#include "game/game_record.h"
#include "game/search_cost.h"

constexpr int16_t OPENING_CURSOR_SQUARE = 43;
constexpr int16_t START_LEVEL = 2;

extern Board game_board;
extern GameRecord game_record;
extern int16_t game_level;      // 1..3, mirrored in the record's first byte
extern int16_t cursor_square;   // where the person's cursor starts a turn
extern int16_t computer_first;  // non-zero: the computer opens the game
extern uint8_t game_over;
extern uint8_t quit_flag;
extern int16_t person_move;
extern int16_t computer_move;

// The latest search's context, its count of positions visited included.
extern SearchContext search_context;

// What the program starts with: the display and the sound chosen at
// installation, and the video mode found, to go back to on the way out.
struct StartSettings {
    int16_t text_mode;  // 1 = text display, 0 = CGA graphics
    int16_t sound_on;
    int16_t video_mode;
};

// Every object of game control and the display settings as the program
// starts, the evaluation's tables built: the one reset for start-up and for
// the tests, which play many games in one run.
void reset_game_state(const StartSettings& settings);

// The game is over when neither side can move on board, or on a quit.
void set_game_over(const Board& board);

// The search's choice for side on a board where side can move, at the given
// level, its root candidates framed on the screen while examined. The
// search plays WHITE; BLACK's move is WHITE's on the board with the colours
// exchanged.
Square search_move(const Board& board, uint8_t side, int16_t level);
// The work of every search so far (the machine is charged for it as each
// search goes), in the units of its cost.
SearchWork search_work();
