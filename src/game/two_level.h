// The computer playing both colours at two chosen levels, from the position
// on the board, until neither can move or the person presses Q.
#pragma once
#include <cstdint>
#include "engine/board.h"

// Leaves the board at the standard opening and the record fresh after a
// game; after Q at a level prompt both stay as they were.
void play_two_levels(Board& board, int16_t level);
