// The game-start menu: who opens, the level, loading the saved game,
// setting up a position, the computer playing itself, and quitting.
#pragma once
#include <cstdint>
#include "engine/board.h"

// Draws the game screen and takes commands until a game is to begin, then
// returns with the board and record holding its starting position and
// computer_first_flag saying who opens. Quit ends the program here.
void run_start_menu(Board& board, int16_t& level, int16_t& computer_first_flag);
