// The board and the rules of Reversi: legality, turning pieces, passes and
// counts on a 10 x 10 mailbox whose ring of BORDER cells stops every walk.
#pragma once
#include <cstdint>

using Square = int16_t;  // 10 x row + column; playable squares 11..88

enum : uint8_t { EMPTY = 0, WHITE = 1, BLACK = 2, BORDER = 3 };

struct Board {
    uint8_t cell[100];
    uint8_t& operator[](int16_t square) { return cell[square]; }
    const uint8_t& operator[](int16_t square) const { return cell[square]; }
};

// Row and column 0..9 of a square of the mailbox, ring included.
constexpr int16_t square_row(Square square) { return static_cast<int16_t>(square / 10); }
constexpr int16_t square_column(Square square) { return static_cast<int16_t>(square % 10); }

// Every cell of the mailbox that lies on its outer ring.
constexpr bool is_ring_cell(int16_t cell) {
    const int16_t row = square_row(cell), column = square_column(cell);
    return row == 0 || row == 9 || column == 0 || column == 9;
}

extern const int16_t direction_offsets[8];
extern const int16_t region_of_square[100];
extern const int16_t region_directions[10][9];
extern const int16_t colour_swap[4];

// The board with WHITE and BLACK exchanged, so that what is found for WHITE
// on it holds for BLACK on the board.
void colour_swapped_copy(const Board& board, Board& swapped);

uint8_t is_legal_move(const Board& board, Square square, uint8_t side);
void apply_move(Board& board, Square square, uint8_t side);
uint8_t apply_move_to_copy(const Board& source, Board& target, Square square, uint8_t side);
uint8_t must_pass(const Board& board, uint8_t side);
int16_t count_pieces(const Board& board, uint8_t colour);
uint8_t has_single_move(const Board& board, uint8_t side);
Square first_legal_move(const Board& board, uint8_t side);
uint8_t is_flipped_by(const Board& board, uint8_t side, Square candidate, Square played);

// The standard opening inside a ring of BORDER: WHITE on 44 and 55,
// BLACK on 45 and 54.
void set_standard_opening(Board& board);
