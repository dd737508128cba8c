// Static value of a position for one side, from its four edges (whole
// patterns looked up in a table) and its four corners with their diagonal
// neighbours. Higher is better for the side; 0..160.
#pragma once
#include <cstdint>
#include "engine/board.h"

constexpr int16_t EDGE_PATTERNS = 6561;

extern const int8_t edge_value[EDGE_PATTERNS];     // WHITE's view, generated
extern int16_t swapped_edge_value[EDGE_PATTERNS];  // BLACK's view, built once
extern const int16_t place_value[7][3];
extern const int8_t corner_value_white[9];
extern const int8_t corner_value_black[9];

// Fills swapped_edge_value; called once at start-up before any evaluate.
void build_swapped_edge_table();
int16_t evaluate(const Board& board, uint8_t side);
