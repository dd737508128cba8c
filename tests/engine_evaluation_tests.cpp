// The edge table's fixed values over all 6561 patterns, the colour-swapped
// table, and evaluate's reading of edges and corners.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "engine/evaluation.h"
#include "engine_positions.h"

namespace {

using Cells = std::array<int, 8>;

// A pattern is eight base-3 digits with cell 0 the most significant, so the digits come off from
// cell 7 backwards. Pattern 5 is 1 * 3 + 2 and gives six EMPTY cells, then WHITE and BLACK:
// "------WB".
Cells cells_of(int pattern) {
    Cells cells{};
    for (int i = 7; i >= 0; --i) {
        cells[i] = pattern % 3;
        pattern /= 3;
    }
    return cells;
}

// The inverse of cells_of. A lone WHITE piece on cell 0 gives 3 to the power 7, or 2187, and on
// cell 7 it gives 1.
int pattern_of(const Cells& cells) {
    int pattern = 0;
    for (int cell : cells) pattern = pattern * 3 + cell;
    return pattern;
}

// The text needs eight characters; anything other than 'W' or 'B' counts as EMPTY.
int pattern_of_text(const std::string& text) {
    Cells cells{};
    for (int i = 0; i < 8; ++i) cells[i] = text[i] == 'W' ? WHITE : text[i] == 'B' ? BLACK : EMPTY;
    return pattern_of(cells);
}

std::string text_of(int pattern) {
    std::string text;
    // Indexing the literal relies on EMPTY, WHITE and BLACK being 0, 1 and 2, as the base-3
    // patterns do.
    for (int cell : cells_of(pattern)) text += "-WB"[cell];
    return text;
}

int swapped(int pattern) {
    Cells cells = cells_of(pattern);
    // 3 - cell exchanges 1 and 2. EMPTY is kept apart because 3 - 0 is not a base-3 digit. Pattern
    // 5, "------WB", becomes "------BW", which is 7.
    for (int& cell : cells) cell = cell == EMPTY ? EMPTY : 3 - cell;
    return pattern_of(cells);
}

class EvaluationTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tests that read swapped_edge_value depend
    // on it, and a new test needs TEST_F with this fixture to be sure of the same.
    static void SetUpTestSuite() { build_swapped_edge_table(); }
};

TEST_F(EvaluationTest, EveryEdgeValueKeepsTheFixedRules) {
    for (int p = 0; p < EDGE_PATTERNS; ++p) {
        SCOPED_TRACE(text_of(p));
        const Cells cells = cells_of(p);
        Cells back{};
        int white = 0;
        int black = 0;
        for (int i = 0; i < 8; ++i) {
            back[i] = cells[7 - i];
            white += cells[i] == WHITE;
            black += cells[i] == BLACK;
        }
        const int value = edge_value[p];
        EXPECT_GE(value, 0);
        EXPECT_LE(value, 32);
        // An edge is worth the same read from either end, so a table entry cannot be changed
        // without its mirror image.
        EXPECT_EQ(value, edge_value[pattern_of(back)]);

        if (white + black == 8) {
            const std::string text = text_of(p);
            // A full edge is worth 4 for each WHITE piece, apart from two mirror pairs: "WWWBWBWW"
            // has six and would give 24 but holds 25, and "BWBWWWBB" has four and would give 16
            // but holds 12.
            int expected = 4 * white;
            if (text == "WWWBWBWW" || text == "WWBWBWWW") expected = 25;
            if (text == "BWBWWWBB" || text == "BBWWWBWB") expected = 12;
            EXPECT_EQ(value, expected);
        }
        if (white == 7 && black == 0) {
            EXPECT_EQ(value, 30);
        }
        if (black == 7 && white == 0) {
            EXPECT_EQ(value, 2);
        }
    }
}

TEST_F(EvaluationTest, LonePiecesAreWorthTheirSquare) {
    // WHITE's value by cell, then BLACK's, for one piece alone on the edge.
    const int white_values[8] = {18, 9, 16, 16, 16, 16, 9, 18};
    // The colours do not always add up to 32: a piece on cell 0 gives 18 and 14, but one on cell 1
    // gives 9 and 17.
    const int black_values[8] = {14, 17, 16, 16, 16, 16, 17, 14};
    for (int i = 0; i < 8; ++i) {
        Cells cells{};
        cells[i] = WHITE;
        EXPECT_EQ(edge_value[pattern_of(cells)], white_values[i]) << "WHITE on cell " << i;
        cells[i] = BLACK;
        EXPECT_EQ(edge_value[pattern_of(cells)], black_values[i]) << "BLACK on cell " << i;
    }
}

TEST_F(EvaluationTest, TellingRowsHoldForBothColours) {
    struct Row {
        const char* pattern;
        int white;
        int black;
    };
    // The second number is the value of the same edge with its colours exchanged. It cannot be had
    // as 32 minus the first: "-----WB-" gives 24 and 16, and "WWWBWBWW" gives 25 and 8.
    const Row rows[] = {
        {"--------", 16, 16}, {"WWWWWWWW", 32, 0},  {"W-------", 18, 14}, {"-W------", 9, 17},
        {"--W-----", 16, 16}, {"---W----", 16, 16}, {"W------W", 20, 12}, {"W------B", 16, 16},
        {"WW------", 20, 12}, {"------WB", 10, 22}, {"-----WB-", 24, 16}, {"-----BW-", 16, 24},
        {"WWWWWWW-", 30, 2},  {"-WWWWWWB", 0, 32},  {"WBBBBBB-", 32, 0},  {"WWWBWBWW", 25, 8},
        {"WWWWBBBB", 16, 16}, {"WBWBWBWB", 16, 16}, {"BBBBBBBB", 0, 32},
    };
    for (const Row& row : rows) {
        const int p = pattern_of_text(row.pattern);
        EXPECT_EQ(edge_value[p], row.white) << row.pattern;
        EXPECT_EQ(swapped_edge_value[p], row.black) << row.pattern;
    }
}

TEST_F(EvaluationTest, SwappedTableIsTheColourSwappedImage) {
    for (int p = 0; p < EDGE_PATTERNS; ++p)
        ASSERT_EQ(swapped_edge_value[p], edge_value[swapped(p)]) << text_of(p);
}

TEST_F(EvaluationTest, OpeningCornerAndFullBoardScores) {
    const Board centre = board_from_rows({
        "........",
        "........",
        "........",
        "...WB...",
        "...BW...",
        "........",
        "........",
        "........",
    });
    // Four empty edges at 16 and four empty corner pairs at 4 make 64 + 16 = 80. The centre pieces
    // add nothing.
    EXPECT_EQ(evaluate(centre, WHITE), 80);
    EXPECT_EQ(evaluate(centre, BLACK), 80);

    Board corner = centre;
    corner[11] = WHITE;
    // Square 11 lies on both the top and the left edge, so WHITE gets 2 * 18 + 2 * 16 for the
    // edges and 8 + 3 * 4 for the corners, 88 in all. BLACK gets 2 * 14 + 32 + 0 + 12 = 72.
    EXPECT_EQ(evaluate(corner, WHITE), 88);
    EXPECT_EQ(evaluate(corner, BLACK), 72);

    Board full = centre;
    for (int row = 1; row <= 8; ++row)
        for (int column = 1; column <= 8; ++column) full[static_cast<Square>(10 * row + column)] = WHITE;
    // The upper limit of the score: 4 edges at 32 and 4 corner pairs at 8.
    EXPECT_EQ(evaluate(full, WHITE), 160);
    EXPECT_EQ(evaluate(full, BLACK), 0);
}

TEST_F(EvaluationTest, CornerPairsScoreCornerWithItsDiagonalNeighbour) {
    // Corner 11 and its neighbour 22 on an otherwise centre-only board; the
    // top and left edges then hold a lone corner piece or nothing.
    struct Case {
        uint8_t neighbour;
        uint8_t corner;
        int white;
        int black;
    };
    const Case cases[] = {
        {EMPTY, EMPTY, 4, 4}, {EMPTY, WHITE, 8, 0}, {EMPTY, BLACK, 0, 8},
        {WHITE, EMPTY, 0, 8}, {WHITE, WHITE, 8, 0}, {WHITE, BLACK, 2, 6},
        {BLACK, EMPTY, 8, 0}, {BLACK, WHITE, 6, 2}, {BLACK, BLACK, 0, 8},
    };
    for (const Case& c : cases) {
        Board board = board_from_rows({
            "........",
            "........",
            "........",
            "...WB...",
            "...BW...",
            "........",
            "........",
            "........",
        });
        board[11] = c.corner;
        board[22] = c.neighbour;
        const int white_edge = c.corner == WHITE ? 18 : c.corner == BLACK ? 14 : 16;
        // Subtracting from 32 works here only because these edges are empty or hold a lone corner
        // piece, where the two colours' values do add up to 32.
        const int black_edge = 32 - white_edge;
        SCOPED_TRACE(testing::Message() << "neighbour " << int{c.neighbour} << " corner " << int{c.corner});
        // The 32 is the right and bottom edges, both empty at 16, and the 12 is the other three
        // corner pairs at 4. Square 22 lies on no edge, so the neighbour changes only the last
        // term.
        EXPECT_EQ(evaluate(board, WHITE), 2 * white_edge + 32 + 12 + c.white);
        EXPECT_EQ(evaluate(board, BLACK), 2 * black_edge + 32 + 12 + c.black);
    }
}

// Reads the edges in their stated orders by plain arithmetic, to catch a
// swapped square or reading direction that symmetric patterns would hide.
int reference_value(const Board& board, uint8_t side) {
    static const Square edges[4][8] = {
        {11, 12, 13, 14, 15, 16, 17, 18},
        {11, 21, 31, 41, 51, 61, 71, 81},
        {18, 28, 38, 48, 58, 68, 78, 88},
        {81, 82, 83, 84, 85, 86, 87, 88},
    };
    static const Square corners[4][2] = {{11, 22}, {18, 27}, {81, 72}, {88, 77}};
    int value = 0;
    for (const auto& edge : edges) {
        int p = 0;
        for (Square square : edge) p = 3 * p + board[square];
        // BLACK's value is read from edge_value through swapped(), not from swapped_edge_value, so
        // an error in the built table cannot hide in both results.
        value += side == WHITE ? edge_value[p] : edge_value[swapped(p)];
    }
    for (const auto& pair : corners) {
        // The neighbour is the high digit and the corner the low one: WHITE on 22 and BLACK on 11
        // give 3 * 1 + 2 = 5.
        const int index = 3 * board[pair[1]] + board[pair[0]];
        value += side == WHITE ? corner_value_white[index] : corner_value_black[index];
    }
    return value;
}

TEST_F(EvaluationTest, MatchesStraightReadingOnRandomBoards) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 2000; ++trial) {
        Board board = board_from_rows({
            "........",
            "........",
            "........",
            "........",
            "........",
            "........",
            "........",
            "........",
        });
        // Every playable cell is drawn on its own, so the boards need not be reachable in play,
        // and edge patterns that games seldom produce are tried as well.
        for (int row = 1; row <= 8; ++row)
            for (int column = 1; column <= 8; ++column)
                board[static_cast<Square>(10 * row + column)] = static_cast<uint8_t>(random() % 3);
        for (uint8_t side : {WHITE, BLACK}) {
            const int value = evaluate(board, side);
            ASSERT_EQ(value, reference_value(board, side)) << board_text(board);
            ASSERT_GE(value, 0);
            ASSERT_LE(value, 160);
        }
    }
}

TEST_F(EvaluationTest, OtherInteriorSquaresNeverCount) {
    const std::vector<Position> positions = random_positions(11, 20);
    for (const Position& position : positions) {
        Board board = position.board;
        const int white = evaluate(board, WHITE);
        const int black = evaluate(board, BLACK);
        for (int row = 2; row <= 7; ++row) {
            for (int column = 2; column <= 7; ++column) {
                const auto square = static_cast<Square>(10 * row + column);
                // These four are the corners' diagonal neighbours, which do count in the corner
                // pairs.
                if (square == 22 || square == 27 || square == 72 || square == 77) continue;
                // Each of the other 32 interior squares moves on to a different state, EMPTY to
                // WHITE to BLACK to EMPTY, so a score that read one of them would be likely to
                // shift.
                board[square] = static_cast<uint8_t>((board[square] + 1) % 3);
            }
        }
        ASSERT_EQ(evaluate(board, WHITE), white) << board_text(position.board);
        ASSERT_EQ(evaluate(board, BLACK), black) << board_text(position.board);
    }
}

}  // namespace
