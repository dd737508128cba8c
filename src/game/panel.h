// What game control shows on the side panel and the board: the message
// texts, the level prompt's answer, and a move shown with its pause and its
// turned pieces.
#pragma once
#include <cstdint>
#include "engine/board.h"

constexpr char MESSAGE_BLANK[] = "                       ";
constexpr char MESSAGE_WHAT_TO_DO[] = "What do you want to do?";
constexpr char MESSAGE_YOUR_MOVE[] = "   What is your move?  ";
constexpr char MESSAGE_THINKING[] = "      I'm thinking     ";
constexpr int16_t HIGHEST_LEVEL = 3;
constexpr int16_t SHOW_MOVE_PAUSE_MS = 1000;

// The level prompt on the message line; returns the digit chosen, 1..3.
int16_t ask_level();
// Draws, in square order, every piece that side playing square turns; the
// board still holds the position before the move.
void draw_turned_pieces(const Board& board, uint8_t side, Square square);
// The new piece, a second's pause, then every piece it turns; the board
// still holds the position before the move.
void show_move(const Board& board, uint8_t side, Square square);
