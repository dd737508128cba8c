// Drawing the board: boxes that join the boxes already shown, square
// frames, piece tiles and glyphs, the board outline and every square of a
// position.
#pragma once
#include <cstdint>
#include "engine/board.h"

extern const uint8_t cell_glyphs[3];
extern const uint8_t cell_bitmaps[3][120];

void draw_box(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t on);
void draw_square_frame(int16_t column, int16_t row, int16_t on);
void draw_cell(int16_t value, Square square);
void draw_board_frame();
void draw_position(const Board& board);
