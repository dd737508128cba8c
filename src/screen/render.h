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
// The board square drawn under a point of the pointer's 640 x 200 space in
// the display mode shown, or 0 when the point is off the board's squares.
// In graphics the point is a pixel and the square is the one drawn there;
// in text mode the square is the one whose cells hold the point's cell.
Square square_at_point(int16_t x, int16_t y);
