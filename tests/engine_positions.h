// Positions for the engine tests: boards drawn as eight rows of text, and
// positions reached by random legal play from the standard opening.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/board.h"

// Rows from the top, columns from the left: 'W', 'B', and '.' for EMPTY.
inline Board board_from_rows(const std::vector<std::string>& rows) {
    Board board;
    set_standard_opening(board);
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const char c = rows.at(row - 1).at(column - 1);
            board.cell[10 * row + column] = c == 'W' ? WHITE : c == 'B' ? BLACK : EMPTY;
        }
    }
    return board;
}

inline std::string board_text(const Board& board) {
    std::string text;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const uint8_t c = board.cell[10 * row + column];
            text += c == WHITE ? 'W' : c == BLACK ? 'B' : c == EMPTY ? '.' : '#';
        }
        text += '\n';
    }
    return text;
}

inline bool same_board(const Board& a, const Board& b) {
    for (int i = 0; i < 100; ++i) {
        if (a.cell[i] != b.cell[i]) return false;
    }
    return true;
}

inline std::vector<Square> legal_moves(const Board& board, uint8_t side) {
    std::vector<Square> moves;
    for (Square square = 11; square <= 88; ++square) {
        if (is_legal_move(board, square, side)) moves.push_back(square);
    }
    return moves;
}

struct Position {
    Board board;
    uint8_t side;  // the side to move
};

// Plays random games from the opening and keeps every position met on the
// way (side to move included; a side that must pass is recorded too).
inline std::vector<Position> random_positions(uint32_t seed, int games) {
    std::mt19937 random(seed);
    std::vector<Position> positions;
    for (int game = 0; game < games; ++game) {
        Board board;
        set_standard_opening(board);
        uint8_t side = BLACK;
        int passes = 0;
        while (passes < 2) {
            positions.push_back({board, side});
            const std::vector<Square> moves = legal_moves(board, side);
            if (moves.empty()) {
                ++passes;
            } else {
                passes = 0;
                apply_move(board, moves[random() % moves.size()], side);
            }
            side = static_cast<uint8_t>(3 - side);
        }
    }
    return positions;
}

inline int empty_count(const Board& board) {
    return 64 - count_pieces(board, WHITE) - count_pieces(board, BLACK);
}
