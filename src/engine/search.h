// The computer's choice of move: a negamax search with alpha-beta cut-offs
// held in two value cells, a width limit, one-ply move ordering and a
// shuffled root, with the depth and width taken from the level schedules.
// It always plays for WHITE; callers colour-swap a board to search for BLACK.
#pragma once
#include <cstdint>
#include "engine/board.h"

constexpr int16_t MAX_CANDIDATES = 25;
constexpr int16_t VALUE_FLOOR = -32767;

extern const int16_t depth_schedule[3][65];  // [level - 1][empty squares]
extern const int16_t width_schedule[65];     // [empty squares]

// What one search needs from outside the engine and keeps while it runs.
struct SearchContext {
    // Marks (on = 1) or unmarks (on = 0) a root candidate while it is searched.
    void (*mark_candidate)(Square square, int16_t on, void* user);
    void* user;
    // Calendar seconds for the seed of the shuffle.
    uint32_t seconds;
    // The root's empty squares in shuffled order, ended by 0.
    Square empty_square_list[65];
    uint32_t random_state;
    // Positions visited (every search call and every position scored at the
    // last ply), for measurement; it adds up across searches until cleared.
    uint32_t nodes;
    // The same work in finer units, which add up as nodes does: what a
    // search costs depends on more than its positions, since the move lists
    // and their ordering walk every empty square of the root.
    uint32_t squares_tested;    // a square of the list tried as a move
    uint32_t moves_made;        // a move played on a board
    uint32_t positions_scored;  // a position evaluated
    uint32_t passes;            // a position whose side to move cannot
    uint32_t ends_scored;       // ... nor can the other: the game's end
};

// Widths above MAX_CANDIDATES are taken as MAX_CANDIDATES.
Square choose_move(const Board& board, uint8_t side, int16_t depth, int16_t root_depth, int16_t width,
                   int16_t& best, int16_t& parent_best, SearchContext& context);
Square search(const Board& board, uint8_t side, int16_t depth, int16_t root_depth, int16_t width,
              int16_t& best, int16_t& parent_best, SearchContext& context);
void order_moves(const Board& board, uint8_t side, Square* array, int16_t width, uint8_t piece_term,
                 const SearchContext& context);
void list_moves(const Board& board, uint8_t side, Square* array, int16_t count, const SearchContext& context);

// Seeds the engine's generator; draws lie in 0..32767.
void seed_random(SearchContext& context, uint32_t seed);
int16_t draw_random(SearchContext& context);
