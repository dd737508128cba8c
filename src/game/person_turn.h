// The person's turn: the square cursor, entering a move, and the in-game
// commands (level, hint, possible moves, quit, replay, save, take back).
#pragma once
#include <cstdint>
#include "engine/board.h"

// Returns with the entered square in move, the piece and the pieces it turns
// already drawn and the board not yet changed; or with the quit flag set and
// move untouched.
void person_turn(Board& board, int16_t& move);
