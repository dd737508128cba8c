// The set-up editor: any arrangement of pieces put on the board before a
// game, stored as the set-up of the record.
#pragma once
#include "engine/board.h"
#include "game/game_record.h"

// Edits the board in place from cursor_square until Enter, then writes the
// pieces, in ascending square order, as the record's set-up with no moves.
void edit_board_setup(Board& board, GameRecord& record);
// The set-up part of editing: the pieces on the board into the record.
void write_setup(const Board& board, GameRecord& record);
