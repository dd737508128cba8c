// The rules of play: legality, turning pieces, passes, the small services of
// game control, and the region shortcut of the search's move generator.
#include <gtest/gtest.h>

#include <set>

#include "engine/board.h"
#include "engine_positions.h"

namespace {

// A square number is 10 * row + column, so the ring is row or column 0 and 9. Numbers outside
// 0..99 are turned down as well: -11 divides to row -1 and 110 to row 11, which lets a caller pass
// square + 2 * d without a check of its own.
bool playable(int square) {
    const int row = square / 10, column = square % 10;
    return row >= 1 && row <= 8 && column >= 1 && column <= 8;
}

// The rules written the plain way, on rows and columns with bounds tests,
// to hold the mailbox walks against. Returns the squares the move turns.
std::set<Square> reference_flips(const Board& board, Square square, uint8_t side) {
    std::set<Square> turned;
    // A move needs an EMPTY cell. Ring cells hold BORDER, so they leave here too and no walk
    // starts from outside the board.
    if (board.cell[square] != EMPTY) return turned;
    const uint8_t opponent = static_cast<uint8_t>(3 - side);
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) continue;
            // Each direction collects into its own set, thrown away unless a bracket is found.
            // Adding cells straight to turned would also count runs that end at EMPTY or at the
            // ring.
            std::set<Square> run;
            int row = square / 10 + dr, column = square % 10 + dc;
            while (row >= 1 && row <= 8 && column >= 1 && column <= 8 &&
                   board.cell[10 * row + column] == opponent) {
                run.insert(static_cast<Square>(10 * row + column));
                row += dr;
                column += dc;
            }
            // The bounds are tested again because the loop also stops on leaving the board. An own
            // piece right beside the square gets here with an empty run and adds nothing, so that
            // direction does not make the move legal.
            if (row >= 1 && row <= 8 && column >= 1 && column <= 8 && board.cell[10 * row + column] == side) {
                turned.insert(run.begin(), run.end());
            }
        }
    }
    return turned;
}

// Works out the region and direction list of every cell by arithmetic and holds the engine's
// tables against them. Ring cells must have region 0, playable ones a region from 1 to 9.
TEST(BoardTables, RegionListsKeepExactlyTheDirectionsWithRoomForAFlipLine) {
    for (int square = 0; square < 100; ++square) {
        const int16_t region = region_of_square[square];
        if (!playable(square)) {
            EXPECT_EQ(region, 0) << square;
            continue;
        }
        // The bands are 1-2, 3-6 and 7-8 because a flip line needs two steps of room: from row 3
        // two steps up reach row 1, from row 2 they reach the ring. Square 18 has row band 0 and
        // column band 2, so its region is 3.
        const int row_band = (square / 10 <= 2) ? 0 : (square / 10 <= 6) ? 1 : 2;
        const int column_band = (square % 10 <= 2) ? 0 : (square % 10 <= 6) ? 1 : 2;
        EXPECT_EQ(region, 1 + 3 * row_band + column_band) << square;

        std::vector<int16_t> expected;
        for (int16_t d : direction_offsets) {
            // Two steps are the shortest flip line: one piece to turn and its bracket. From 18 the
            // landing squares 16, 36 and 38 qualify. A step past the side cannot pass for a
            // playable square, since 18 + 2 is 20, which is column 0.
            if (playable(square + 2 * d)) expected.push_back(d);
        }
        std::vector<int16_t> listed;
        // A 0 ends each list. The vectors are compared element by element, so a list must also
        // keep the order of direction_offsets.
        for (const int16_t* d = region_directions[region]; *d != 0; ++d) listed.push_back(*d);
        EXPECT_EQ(listed, expected) << square;
    }
    // The list of region 0 is empty, so a walk over it from a ring cell tries no direction at all.
    EXPECT_EQ(region_directions[0][0], 0);
}

// The colour-swapped board is the same game from the other side: BLACK's
// moves and pieces there are WHITE's here, the ring stays, and swapping
// twice gives the board back.
TEST(BoardRules, ColourSwappedCopyPlaysTheOtherSide) {
    const Board board = board_from_rows(
        {"........", "....WB..", ".B..BB.B", "..BWBBBW", "..WWWB..", "..BWWWW.", "...BW...", "........"});
    Board swapped, back;
    colour_swapped_copy(board, swapped);
    colour_swapped_copy(swapped, back);
    EXPECT_TRUE(same_board(back, board));
    // The board has 11 WHITE and 12 BLACK pieces, so a copy that forgot to swap the colours would
    // fail both counts.
    EXPECT_EQ(count_pieces(swapped, WHITE), count_pieces(board, BLACK));
    EXPECT_EQ(count_pieces(swapped, BLACK), count_pieces(board, WHITE));
    for (Square square = 0; square < 100; ++square) {
        EXPECT_EQ(swapped[square] == BORDER, board[square] == BORDER) << square;
        EXPECT_EQ(is_legal_move(swapped, square, WHITE), is_legal_move(board, square, BLACK)) << square;
    }
}

TEST(BoardRules, Legality) {
    const Board opening = [] {
        Board b;
        set_standard_opening(b);
        return b;
    }();
    // clang-format off
    const Board edges = board_from_rows({
        ".WWB..W.",  // 11 brackets along the edge and the diagonal
        ".W......",
        "..B.....",
        "........",
        "........",
        ".......B",
        ".......W",  // 88 brackets up the column
        "...WW.B.",  // from 83 the run stops at EMPTY
    });
    // clang-format on
    const Board ring_runs = board_from_rows({
        ".WWWWWWW",  // the run from 11 goes into the ring
        "W.......",
        "W.......",
        "W.......",
        "W.......",
        "W.......",
        "W.......",
        "W.......",
    });
    // The cases refer to the boards above without copying them, which holds because those boards
    // live until the test ends.
    struct Case {
        const char* what;
        const Board& board;
        Square square;
        uint8_t side;
        uint8_t legal;
    };
    // On the opening, 33 fails for BLACK because its diagonal crosses WHITE at 44 and 55 and stops
    // at EMPTY 66. On edges, 11 is bracketed by 14 along the row and by 33 on the diagonal, and 88
    // by 68 up the column, while 18 passes 17 and stops at EMPTY 16. On ring_runs the runs from 11
    // leave the board at 19 and 91.
    const Case cases[] = {
        {"opening move", opening, 34, BLACK, 1},
        {"opening move", opening, 43, BLACK, 1},
        {"opening move", opening, 56, BLACK, 1},
        {"opening move", opening, 65, BLACK, 1},
        {"opening move", opening, 35, WHITE, 1},
        {"opening move", opening, 64, WHITE, 1},
        {"diagonal neighbour of the centre", opening, 33, BLACK, 0},
        {"next to own piece only", opening, 46, BLACK, 0},
        {"occupied", opening, 44, BLACK, 0},
        {"occupied by own colour", opening, 45, BLACK, 0},
        {"ring cell", opening, 10, BLACK, 0},
        {"ring cell", opening, 90, WHITE, 0},
        {"corner, runs along the edge and the diagonal", edges, 11, BLACK, 1},
        {"corner, run ends at EMPTY", edges, 18, BLACK, 0},
        {"corner, column run", edges, 88, BLACK, 1},
        {"edge, run ends at EMPTY", edges, 83, BLACK, 0},
        {"edge, bracketed by the other colour", edges, 15, WHITE, 1},
        {"corner, runs end at the ring both ways", ring_runs, 11, BLACK, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_legal_move(c.board, c.square, c.side), c.legal)
            << c.what << ": square " << c.square << " side " << int(c.side);
    }
}

// BLACK plays 44: five lines turn, one run ends at EMPTY, one at the ring,
// one has no run at all, and pieces beyond a bracket or off the lines stay.
const Board many_lines = board_from_rows({
    "W.......",
    ".B.B.B..",
    "..WWWW..",
    ".BW.WWWB",
    "..WWB...",
    "...W....",
    "...W....",
    "...W...W",
});
// The seven turned pieces are 33, 34, 35, 43, 45, 46 and 47, bracketed by 22, 24, 26, 42 and 48.
// The run through 53 stops at EMPTY 62, the one from 54 to 84 meets the ring, and 55 is BLACK
// already.
const Board many_lines_after = board_from_rows({
    "W.......",
    ".B.B.B..",
    "..BBBW..",
    ".BBBBBBB",
    "..WWB...",
    "...W....",
    "...W....",
    "...W...W",
});

TEST(BoardRules, ApplyMoveTurnsEveryBracketedRunAndNothingElse) {
    Board board = many_lines;
    apply_move(board, 44, BLACK);
    EXPECT_EQ(board_text(board), board_text(many_lines_after));

    // The target starts all BLACK, so writing only the turned cells would leave wrong pieces
    // behind; the whole source board has to be copied.
    Board target = board_from_rows(std::vector<std::string>(8, "BBBBBBBB"));
    EXPECT_EQ(apply_move_to_copy(many_lines, target, 44, BLACK), 1);
    EXPECT_EQ(board_text(target), board_text(many_lines_after));

    Board opening;
    set_standard_opening(opening);
    Board after = opening;
    // From 43 only the row is bracketed, by 45, so 44 turns and 55 stays. Two BLACK pieces at the
    // start, the played one and the turned one make 4.
    apply_move(after, 43, BLACK);
    EXPECT_EQ(after[44], BLACK);
    EXPECT_EQ(after[55], WHITE);
    EXPECT_EQ(count_pieces(after, BLACK), 4);
    after = opening;
    apply_move(after, 56, BLACK);
    EXPECT_EQ(after[55], BLACK);
    EXPECT_EQ(after[44], WHITE);
    EXPECT_EQ(legal_moves(opening, BLACK), (std::vector<Square>{34, 43, 56, 65}));
}

TEST(BoardRules, ApplyMoveToCopyLeavesTargetAloneWhenIllegal) {
    const Board untouched = board_from_rows(std::vector<std::string>(8, "BWBWBWBW"));
    Board opening;
    set_standard_opening(opening);
    // These are an occupied cell of either colour, an EMPTY cell without a bracket and two ring
    // cells. Each must give 0 and leave all 100 cells of target as they were.
    for (Square square : {Square(44), Square(45), Square(33), Square(10), Square(99)}) {
        Board target = untouched;
        EXPECT_EQ(apply_move_to_copy(opening, target, square, BLACK), 0) << square;
        EXPECT_TRUE(same_board(target, untouched)) << square;
    }
}

TEST(BoardRules, IsFlippedBy) {
    struct Case {
        const char* what;
        Square candidate;
        uint8_t flipped;
    };
    const Case cases[] = {
        {"turned diagonally", 33, 1},
        {"turned upwards", 34, 1},
        {"turned to the left", 43, 1},
        {"turned, first of a long run", 45, 1},
        {"turned, last of a long run", 47, 1},
        {"the played square", 44, 0},
        {"the bracketing piece", 22, 0},
        {"beyond the bracketing piece", 11, 0},
        {"run ends at EMPTY", 53, 0},
        {"run ends at the ring", 64, 0},
        {"run ends at the ring, far end", 84, 0},
        {"off the lines, next to a turning line", 36, 0},
        {"own piece", 55, 0},
    };
    for (const Case& c : cases) {
        // The board is the one before the move. The candidate comes ahead of the played square,
        // and both are Squares, so exchanging them would still compile.
        EXPECT_EQ(is_flipped_by(many_lines, BLACK, c.candidate, 44), c.flipped) << c.what;
    }
}

TEST(BoardRules, PassesAndSingleMoves) {
    const Board full = board_from_rows(std::vector<std::string>(8, "WWBBWBWB"));
    const Board white_only = board_from_rows(
        {"WWW.....", "W.......", "........", "...WW...", "...WW...", "........", "........", "........"});
    const Board black_cornered = board_from_rows(
        {"WB......", "........", "........", "........", "........", "........", "........", "........"});
    Board opening;
    set_standard_opening(opening);
    struct Case {
        const char* what;
        const Board& board;
        uint8_t side;
        uint8_t pass;
        uint8_t single;
        Square first;
    };
    // In black_cornered WHITE has 13, turning 12 against 11, while BLACK would need a cell to the
    // left of 11, which is ring. A first move of 0 means there is none; cell 0 lies in the ring,
    // so no real move can have that number.
    const Case cases[] = {
        {"full board", full, WHITE, 1, 0, 0},
        {"full board", full, BLACK, 1, 0, 0},
        {"one colour only", white_only, WHITE, 1, 0, 0},
        {"one colour only", white_only, BLACK, 1, 0, 0},
        {"no flip line for BLACK, squares left", black_cornered, BLACK, 1, 0, 0},
        {"exactly one move", black_cornered, WHITE, 0, 1, 13},
        {"four moves", opening, BLACK, 0, 0, 34},
        {"four moves", opening, WHITE, 0, 0, 35},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(must_pass(c.board, c.side), c.pass) << c.what << " side " << int(c.side);
        EXPECT_EQ(has_single_move(c.board, c.side), c.single) << c.what << " side " << int(c.side);
        EXPECT_EQ(first_legal_move(c.board, c.side), c.first) << c.what << " side " << int(c.side);
    }
}

// Every rule against the plain reference and against each other, over
// thousands of positions from random games, for both sides and every cell.
TEST(BoardRules, AgreeWithPlainRulesOverRandomGames) {
    const Board sentinel = board_from_rows(std::vector<std::string>(8, "BWBWBWBW"));
    const std::vector<Position> positions = random_positions(20240611, 120);
    // A floor on the sample, so that the comparison cannot pass on a handful of positions if the
    // random games end early.
    ASSERT_GT(positions.size(), 5000u);
    long legal_seen = 0;
    for (const Position& position : positions) {
        const Board& board = position.board;
        EXPECT_EQ(count_pieces(board, WHITE) + count_pieces(board, BLACK) + empty_count(board), 64);
        for (uint8_t side : {WHITE, BLACK}) {
            int legal_count = 0;
            Square first = 0;
            for (Square square = 0; square < 100; ++square) {
                const std::set<Square> turned = reference_flips(board, square, side);
                const uint8_t legal = is_legal_move(board, square, side);
                // ASSERT stops the test at the first mismatch; with this many positions and cells,
                // one broken rule would otherwise flood the output.
                ASSERT_EQ(legal, turned.empty() ? 0 : 1) << board_text(board) << square;

                Board target = sentinel;
                ASSERT_EQ(apply_move_to_copy(board, target, square, side), legal)
                    << board_text(board) << square;
                if (!legal) {
                    ASSERT_TRUE(same_board(target, sentinel));
                    continue;
                }
                ++legal_count;
                ++legal_seen;
                if (first == 0) first = square;
                Board applied = board;
                apply_move(applied, square, side);
                ASSERT_TRUE(same_board(applied, target)) << board_text(board) << square;
                for (int cell = 0; cell < 100; ++cell) {
                    // The played square changes too, from EMPTY to side, but it is not a turned
                    // piece, so it is left out before the comparison with the reference set.
                    const bool changed = cell != square && applied.cell[cell] != board.cell[cell];
                    ASSERT_EQ(changed, turned.count(static_cast<Square>(cell)) == 1);
                    // This asks about the board before the move, although changed was worked out
                    // from the board after it.
                    ASSERT_EQ(is_flipped_by(board, side, static_cast<Square>(cell), square), changed ? 1 : 0)
                        << board_text(board) << "played " << square << " candidate " << cell;
                }
            }
            // The expected answers come from the count and the lowest legal square gathered in the
            // scan above, so these three services must agree with is_legal_move.
            EXPECT_EQ(must_pass(board, side), legal_count == 0 ? 1 : 0);
            EXPECT_EQ(has_single_move(board, side), legal_count == 1 ? 1 : 0);
            EXPECT_EQ(first_legal_move(board, side), first);
        }
    }
    EXPECT_GT(legal_seen, 50000);
}

}  // namespace
