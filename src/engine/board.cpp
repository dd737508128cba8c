// The rules of Reversi on the 10 x 10 mailbox: every line walk stops on the
// BORDER ring, so none of these functions tests a row or column bound.
#include "engine/board.h"

const int16_t direction_offsets[8] = {-11, -10, -9, -1, 1, 9, 10, 11};

// Rows and columns fall into three bands (1-2, 3-6, 7-8); the ring is 0.
// clang-format off
const int16_t region_of_square[100] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 1, 1, 2, 2, 2, 2, 3, 3, 0,
    0, 1, 1, 2, 2, 2, 2, 3, 3, 0,
    0, 4, 4, 5, 5, 5, 5, 6, 6, 0,
    0, 4, 4, 5, 5, 5, 5, 6, 6, 0,
    0, 4, 4, 5, 5, 5, 5, 6, 6, 0,
    0, 4, 4, 5, 5, 5, 5, 6, 6, 0,
    0, 7, 7, 8, 8, 8, 8, 9, 9, 0,
    0, 7, 7, 8, 8, 8, 8, 9, 9, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// clang-format on

// A flip line needs an opponent piece and a bracketing piece beyond it, so a
// region keeps only the directions with two more playable cells ahead.
const int16_t region_directions[10][9] = {
    {0},
    {1, 10, 11, 0},
    {-1, 1, 9, 10, 11, 0},
    {-1, 9, 10, 0},
    {-10, -9, 1, 10, 11, 0},
    {-11, -10, -9, -1, 1, 9, 10, 11, 0},
    {-11, -10, -1, 9, 10, 0},
    {-10, -9, 1, 0},
    {-11, -10, -9, -1, 1, 0},
    {-11, -10, -1, 0},
};

const int16_t colour_swap[4] = {EMPTY, BLACK, WHITE, BORDER};

void colour_swapped_copy(const Board& board, Board& swapped) {
    for (int16_t cell = 0; cell < 100; ++cell) swapped[cell] = static_cast<uint8_t>(colour_swap[board[cell]]);
}

uint8_t is_legal_move(const Board& board, Square square, uint8_t side) {
    if (board.cell[square] != EMPTY) return 0;
    const uint8_t opponent = static_cast<uint8_t>(3 - side);
    for (int16_t d : direction_offsets) {
        int at = square + d;
        if (board.cell[at] != opponent) continue;
        while (board.cell[at] == opponent) at += d;
        if (board.cell[at] == side) return 1;
    }
    return 0;
}

void apply_move(Board& board, Square square, uint8_t side) {
    const uint8_t opponent = static_cast<uint8_t>(3 - side);
    board.cell[square] = side;
    for (int16_t d : direction_offsets) {
        int at = square + d;
        while (board.cell[at] == opponent) at += d;
        if (board.cell[at] != side) continue;
        for (int turn = square + d; turn != at; turn += d) board.cell[turn] = side;
    }
}

uint8_t apply_move_to_copy(const Board& source, Board& target, Square square, uint8_t side) {
    if (source.cell[square] != EMPTY) return 0;
    const uint8_t opponent = static_cast<uint8_t>(3 - side);
    uint8_t found = 0;
    for (const int16_t* d = region_directions[region_of_square[square]]; *d != 0; ++d) {
        int at = square + *d;
        if (source.cell[at] != opponent) continue;
        while (source.cell[at] == opponent) at += *d;
        if (source.cell[at] != side) continue;
        // The copy waits for the first flip line so that an illegal
        // candidate costs no copy at all.
        if (!found) {
            target = source;
            target.cell[square] = side;
            found = 1;
        }
        for (int turn = square + *d; turn != at; turn += *d) target.cell[turn] = side;
    }
    return found;
}

uint8_t must_pass(const Board& board, uint8_t side) {
    for (Square square = 11; square <= 88; ++square) {
        if (board.cell[square] == EMPTY && is_legal_move(board, square, side)) return 0;
    }
    return 1;
}

int16_t count_pieces(const Board& board, uint8_t colour) {
    int16_t count = 0;
    for (Square square = 11; square <= 88; ++square) {
        if (board.cell[square] == colour) ++count;
    }
    return count;
}

uint8_t has_single_move(const Board& board, uint8_t side) {
    int count = 0;
    for (Square square = 11; square <= 88; ++square) {
        if (is_legal_move(board, square, side)) ++count;
    }
    return count == 1 ? 1 : 0;
}

Square first_legal_move(const Board& board, uint8_t side) {
    for (Square square = 11; square <= 88; ++square) {
        if (is_legal_move(board, square, side)) return square;
    }
    return 0;
}

static int sign(int value) { return (value > 0) - (value < 0); }

uint8_t is_flipped_by(const Board& board, uint8_t side, Square candidate, Square played) {
    const int step = 10 * sign(square_row(candidate) - square_row(played)) +
                     sign(square_column(candidate) - square_column(played));
    // With no step the walk would never leave an occupied played square.
    if (step == 0) return 0;
    const uint8_t opponent = static_cast<uint8_t>(3 - side);
    uint8_t met = 0;
    int at = played + step;
    while (board.cell[at] == opponent) {
        if (at == candidate) met = 1;
        at += step;
    }
    return met && board.cell[at] == side ? 1 : 0;
}

void set_standard_opening(Board& board) {
    for (Square square = 0; square < 100; ++square) {
        const int row = square_row(square), column = square_column(square);
        const bool ring = row == 0 || row == 9 || column == 0 || column == 9;
        board.cell[square] = ring ? BORDER : EMPTY;
    }
    board.cell[44] = WHITE;
    board.cell[55] = WHITE;
    board.cell[45] = BLACK;
    board.cell[54] = BLACK;
}
