// What game control writes on the side panel and the board: the message
// texts it shows, the two score lines, and a move shown with its pause and
// its turned pieces.
#pragma once
#include <cstdint>
#include "engine/board.h"

constexpr char MESSAGE_BLANK[] = "                       ";
constexpr char MESSAGE_WHAT_TO_DO[] = "What do you want to do?";
constexpr char MESSAGE_YOUR_MOVE[] = "   What is your move?  ";
constexpr char MESSAGE_THINKING[] = "      I'm thinking     ";
constexpr char MESSAGE_LEVEL_PROMPT[] = "   What level? 1 - %d   ";
constexpr int16_t HIGHEST_LEVEL = 3;

constexpr int16_t SCORE_COLUMN = 70;
constexpr int16_t BLACK_SCORE_ROW = 7;
constexpr int16_t WHITE_SCORE_ROW = 8;
constexpr int16_t LEVEL_DIGIT_COLUMN = 66;
constexpr int16_t LEVEL_DIGIT_ROW = 8;
constexpr int16_t SHOW_MOVE_PAUSE_MS = 1000;

// Writes a plain text at a panel position.
void write_panel_text(int16_t column, int16_t row, const char* text);
// The BLACK count at (70, 7) and the WHITE count at (70, 8).
void write_score_lines(const Board& board);
// The level prompt on the message line; returns the digit chosen, 1..3.
int16_t ask_level();
// Draws, in square order, every piece that side playing square turns; the
// board still holds the position before the move.
void draw_turned_pieces(const Board& board, uint8_t side, Square square);
// The new piece, a second's pause, then every piece it turns; the board
// still holds the position before the move.
void show_move(const Board& board, uint8_t side, Square square);
