// The move search: the schedules, the generator and shuffle, candidate
// ordering and listing, the value cells against a plain negamax, the exact
// end game against an exhaustive solver, passes, final scores, and the
// marking of root candidates.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <random>
#include <set>
#include <utility>

#include "engine/board.h"
#include "engine/evaluation.h"
#include "engine/search.h"
#include "engine_positions.h"

namespace {

using Events = std::vector<std::pair<Square, int16_t>>;

// Matches the context's mark_candidate callback. The untyped user pointer must be the Events
// vector that make_context stored there, because it is cast without a check.
void record_mark(Square square, int16_t on, void* user) {
    static_cast<Events*>(user)->push_back({square, on});
}

// The empty braces zero the whole context, so the node count starts at 0 and the callback stays
// null unless events are asked for. The context keeps only a pointer to the vector, so the vector
// has to outlive each search made with it.
SearchContext make_context(uint32_t seconds, Events* events = nullptr) {
    SearchContext context{};
    context.seconds = seconds;
    if (events != nullptr) {
        context.mark_candidate = record_mark;
        context.user = events;
    }
    return context;
}

// Replaces the context's list and ends it with a 0, which can serve as the end mark because
// squares start at 11. Tests that call order_moves, list_moves or search directly set the list
// here, whereas choose_move leaves its own shuffled list behind.
void set_list(SearchContext& context, const std::vector<Square>& squares) {
    std::copy(squares.begin(), squares.end(), context.empty_square_list);
    context.empty_square_list[squares.size()] = 0;
}

// The scan from 11 to 88 also crosses border cells between the rows. They hold BORDER rather than
// EMPTY, so they drop out, and the result is in ascending order.
std::vector<Square> empty_squares(const Board& board) {
    std::vector<Square> squares;
    for (Square square = 11; square <= 88; ++square) {
        if (board.cell[square] == EMPTY) squares.push_back(square);
    }
    return squares;
}

Board colour_swapped(const Board& board) {
    Board swapped;
    colour_swapped_copy(board, swapped);
    return swapped;
}

// Positions from random games turned so that WHITE is to move and can move.
std::vector<Board> white_to_move(uint32_t seed, int games, int min_empty, int max_empty) {
    std::vector<Board> boards;
    for (const Position& p : random_positions(seed, games)) {
        const int empty = empty_count(p.board);
        if (empty < min_empty || empty > max_empty) continue;
        // When BLACK is to move the colours are exchanged, so the side to move becomes WHITE and
        // the position can go to choose_move with the same side in every test.
        const Board board = p.side == WHITE ? p.board : colour_swapped(p.board);
        // Tested after the swap, so must_pass is asked about the side that will really move.
        // Callers may rely on at least one legal move for WHITE.
        if (!must_pass(board, WHITE)) boards.push_back(board);
    }
    return boards;
}

// The score is from WHITE's view whoever moved last. A win counts a hundredfold: 40 against 24
// gives 4000, while a 32-32 tie gives 32 and a loss with 24 pieces gives 24. Even the smallest
// win, 100, therefore ranks above any tie or loss.
int final_score(const Board& board) {
    const int white = count_pieces(board, WHITE), black = count_pieces(board, BLACK);
    return white > black ? 100 * white : white;
}

// Drops the unused slots and keeps the order of the rest. Where the zeros stood is lost, so a test
// that cares about their place has to look at the array itself.
std::vector<Square> nonzero(const Square* array, int count) {
    std::vector<Square> squares;
    for (int i = 0; i < count; ++i) {
        if (array[i] != 0) squares.push_back(array[i]);
    }
    return squares;
}

class Search : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so the table is built even when a single test is run
    // alone.
    void SetUp() override { build_swapped_edge_table(); }
};

// What the schedules promise rather than their every entry: a higher level
// never looks less deep; in the middle game the depth is the level; near
// the end every level reads the game to its end (depth 20 where fewer than
// 20 squares are left); the width takes in every empty square up to 14.
TEST(Schedules, KeepTheirPromises) {
    for (int e = 1; e <= 64; ++e) {
        SCOPED_TRACE(std::to_string(e) + " empty squares");
        // With the next line this orders all three levels, as level 1 is at most level 2 and level
        // 2 at most level 3.
        EXPECT_LE(depth_schedule[0][e], depth_schedule[1][e]);
        EXPECT_LE(depth_schedule[1][e], depth_schedule[2][e]);
        for (int level = 1; level <= 3; ++level) {
            const int depth = depth_schedule[level - 1][e];
            if (e >= 16) {
                EXPECT_EQ(depth, level);
            }
            if (e >= 2 && e <= 5) {
                EXPECT_EQ(depth, 20);
            }
            if (depth == 20) {
                EXPECT_LT(e, 20);
            }
        }
        EXPECT_EQ(width_schedule[e], e <= 14 ? e : 14);
        // order_moves fills as many slots as the width it is given, so a width above
        // MAX_CANDIDATES would run past the candidate arrays.
        EXPECT_LE(width_schedule[e], MAX_CANDIDATES);
    }
}

TEST(Generator, DrawsLieInRangeAndRepeatForASeed) {
    SearchContext first = make_context(0), second = make_context(0), other = make_context(0);
    seed_random(first, 5);
    seed_random(second, 5);
    seed_random(other, 6);
    int differing = 0;
    std::set<int16_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const int16_t a = draw_random(first);
        ASSERT_GE(a, 0);
        ASSERT_LE(a, 32767);
        ASSERT_EQ(a, draw_random(second));
        // The third generator is drawn from on every pass whether or not the values differ, which
        // keeps all three sequences at the same index.
        if (a != draw_random(other)) ++differing;
        seen.insert(a);
    }
    EXPECT_GT(differing, 1900);
    // Repeats are expected even from a good generator: 2000 even draws from 32768 values give
    // about 1940 different ones. The limit of 1900 leaves room for that but catches a short cycle.
    EXPECT_GT(seen.size(), 1900u);
}

TEST_F(Search, ShuffleDependsOnlyOnTheSecondsModulo37) {
    const Board board = white_to_move(7, 1, 30, 40).front();
    const std::vector<Square> empties = empty_squares(board);
    std::set<std::vector<Square>> orders;
    // Any 37 seconds in a row take each remainder modulo 37 exactly once, so this loop meets every
    // possible shuffle.
    for (uint32_t seconds = 1'700'000'000; seconds < 1'700'000'037; ++seconds) {
        // Adding 37 * 1000 seconds leaves the remainder as it was, so both contexts must shuffle
        // alike although their clocks differ.
        SearchContext context = make_context(seconds), later = make_context(seconds + 37 * 1000);
        int16_t best = VALUE_FLOOR, parent = VALUE_FLOOR;
        const Square move = choose_move(board, WHITE, 2, 2, 14, best, parent, context);
        // The two values are passed by reference and carry the last search's result, so they go
        // back to the floor before the second search. Otherwise it would start with a bound
        // already set.
        best = parent = VALUE_FLOOR;
        EXPECT_EQ(choose_move(board, WHITE, 2, 2, 14, best, parent, later), move);

        // Read only after choose_move, which does the shuffling in the context's own list.
        const std::vector<Square> order(context.empty_square_list,
                                        context.empty_square_list + empties.size());
        EXPECT_EQ(context.empty_square_list[empties.size()], 0);
        EXPECT_TRUE(std::equal(order.begin(), order.end(), later.empty_square_list));
        EXPECT_TRUE(std::is_permutation(order.begin(), order.end(), empties.begin(), empties.end()));
        orders.insert(order);
    }
    // Each remainder must give an order of its own; two that shared one would leave fewer than 37
    // entries in the set.
    EXPECT_EQ(orders.size(), 37u);
}

TEST_F(Search, OrderMovesMatchesAStableSortOfOnePlyValues) {
    std::mt19937 random(99);
    int positions = 0;
    for (const Position& p : random_positions(3, 40)) {
        // Positions where the side must pass are skipped before the counter moves, so this takes
        // every third position that has a move.
        if (must_pass(p.board, p.side) || ++positions % 3 != 0) continue;
        std::vector<Square> list = empty_squares(p.board);
        // A shuffled list differs from ascending square order, so a sort that broke ties by square
        // number would be found out.
        std::shuffle(list.begin(), list.end(), random);
        SearchContext context = make_context(0);
        set_list(context, list);
        // The two colours add up to 3, so subtracting one gives the other.
        const uint8_t opponent = static_cast<uint8_t>(3 - p.side);

        for (uint8_t piece_term : std::initializer_list<uint8_t>{0, 1}) {
            std::vector<std::pair<int, Square>> scored;  // in list order
            for (Square q : list) {
                if (!is_legal_move(p.board, q, p.side)) continue;
                Board after = p.board;
                apply_move(after, q, p.side);
                // The value is taken from the opponent's view after the move. A low value is good
                // for the mover, which is why the sort below is ascending.
                int s = evaluate(after, opponent);
                // A larger piece lead for the mover raises the value and so pushes the move back:
                // among moves that are otherwise equal, the one turning fewer pieces comes first.
                if (piece_term) s += count_pieces(after, p.side) - count_pieces(after, opponent);
                scored.push_back({s, q});
            }
            // Stability is part of what is checked: moves with equal values have to stay in list
            // order.
            std::stable_sort(scored.begin(), scored.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (int16_t width : std::initializer_list<int16_t>{1, 3, 14, 25}) {
                Square array[MAX_CANDIDATES];
                // -7 is neither a square nor the empty mark 0, so a slot that still holds it was
                // not written.
                std::fill(std::begin(array), std::end(array), Square(-7));
                order_moves(p.board, p.side, array, width, piece_term, context);
                std::vector<Square> expected;
                for (int i = 0; i < width && i < int(scored.size()); ++i) {
                    expected.push_back(scored[i].second);
                }
                EXPECT_EQ(nonzero(array, width), expected) << board_text(p.board);
                // Slots inside the width but beyond the last legal move must be cleared to 0,
                // while the next line requires those from the width onwards to be left alone.
                for (int i = int(expected.size()); i < width; ++i) EXPECT_EQ(array[i], 0);
                for (int i = width; i < MAX_CANDIDATES; ++i) EXPECT_EQ(array[i], -7);
            }
        }
    }
}

TEST_F(Search, OrderMovesTiesAndPieceTerm) {
    // Both WHITE moves leave every edge and corner as it was, so they tie
    // on the static value; 47 turns two pieces and 24 only one.
    const Board board = board_from_rows(
        {"........", "........", "...B....", "...WBB..", "........", "........", "........", "........"});
    SearchContext context = make_context(0);
    // 47 stands before 24 so that list order and piece term disagree. 11 and 88 are empty but turn
    // nothing, so they must be left out.
    set_list(context, {47, 11, 24, 88});
    Square array[MAX_CANDIDATES];

    order_moves(board, WHITE, array, 3, 0, context);
    EXPECT_EQ(nonzero(array, 3), (std::vector<Square>{47, 24}));
    // After 47 WHITE leads 4 to 1, a term of 3; after 24 it leads 3 to 2, a term of 1. The smaller
    // sum puts 24 first.
    order_moves(board, WHITE, array, 3, 1, context);
    EXPECT_EQ(nonzero(array, 3), (std::vector<Square>{24, 47}));
    order_moves(board, WHITE, array, 1, 0, context);
    EXPECT_EQ(array[0], 47);

    // The four opening moves all tie, with and without the piece term, so
    // the list order decides and the width drops the later ones.
    Board opening;
    set_standard_opening(opening);
    // 11 and 12 are no legal moves here. They stand between the real ones to show that skipped
    // squares take up no slot.
    set_list(context, {64, 11, 35, 53, 12, 46});
    for (uint8_t piece_term : std::initializer_list<uint8_t>{0, 1}) {
        order_moves(opening, WHITE, array, 14, piece_term, context);
        EXPECT_EQ(nonzero(array, 14), (std::vector<Square>{64, 35, 53, 46}));
        order_moves(opening, WHITE, array, 2, piece_term, context);
        EXPECT_EQ(nonzero(array, 2), (std::vector<Square>{64, 35}));
    }
}

TEST_F(Search, ListMovesKeepsTheFirst25InListOrder) {
    const Board crowded = board_from_rows(
        {"...B.B.B", ".W.WBWW.", ".WB.BW..", ".WBW....", ".W.....W", ".BB.WWBB", ".WWWBBW.", ".......B"});
    std::vector<Square> list = empty_squares(crowded);
    std::vector<Square> legal;
    for (Square q : list) {
        if (is_legal_move(crowded, q, BLACK)) legal.push_back(q);
    }
    // Without more than 25 legal moves nothing would be dropped, and the comparison below could
    // not show which ones are kept.
    ASSERT_GT(legal.size(), 25u);

    SearchContext context = make_context(0);
    Square array[MAX_CANDIDATES];
    for (bool reversed : {false, true}) {
        if (reversed) {
            std::reverse(list.begin(), list.end());
            // Legality does not depend on the list, so reversing the legal moves along with it
            // gives the new expected order without testing each square again.
            std::reverse(legal.begin(), legal.end());
        }
        set_list(context, list);
        list_moves(crowded, BLACK, array, MAX_CANDIDATES, context);
        EXPECT_EQ(std::vector<Square>(array, array + 25),
                  std::vector<Square>(legal.begin(), legal.begin() + 25));
    }
    Board opening;
    set_standard_opening(opening);
    set_list(context, empty_squares(opening));
    // Six slots for four legal moves: the last two must come back as 0.
    list_moves(opening, BLACK, array, 6, context);
    EXPECT_EQ(std::vector<Square>(array, array + 6), (std::vector<Square>{34, 43, 56, 65, 0, 0}));
}

// Neither side can move: the score is WHITE's and its sign follows the
// number of plies from the root, whoever is to move.
TEST_F(Search, FinalPositionsAreScoredForWhite) {
    auto full_board = [](int white) {
        Board board;
        // The opening is set only to get a board with its border in place; the loop then
        // overwrites all 64 playable squares.
        set_standard_opening(board);
        int placed = 0;
        for (Square square = 11; square <= 88; ++square) {
            if (board.cell[square] == BORDER) continue;
            // The counter advances on playable squares only, so the first `white` of them in scan
            // order become WHITE and the rest BLACK.
            board.cell[square] = placed++ < white ? WHITE : BLACK;
        }
        return board;
    };
    // With no BLACK piece there is nothing to turn for either side, so the game is over with 60
    // squares empty. Four pieces against none score 4 * 100 = 400.
    const Board white_only = board_from_rows(
        {"WWW.....", "W.......", "........", "........", "........", "........", "........", "........"});
    struct Case {
        Board board;
        int score;
    };
    const Case cases[] = {{full_board(40), 4000}, {full_board(24), 24}, {full_board(32), 32},
                          {full_board(64), 6400}, {full_board(0), 0},   {white_only, 400}};
    for (const Case& c : cases) {
        for (uint8_t side : {WHITE, BLACK}) {
            for (int plies : {0, 1, 2, 5}) {
                SearchContext context = make_context(0);
                set_list(context, empty_squares(c.board));
                int16_t best = VALUE_FLOOR, parent = VALUE_FLOOR;
                // The root depth stays 6 while the remaining depth shrinks, and their difference
                // is the number of plies played. With 5 plies the remaining depth is 1, so the
                // last ply is covered too.
                EXPECT_EQ(search(c.board, side, int16_t(6 - plies), 6, 14, best, parent, context), -1);
                EXPECT_EQ(best, plies % 2 == 0 ? c.score : -c.score)
                    << board_text(c.board) << "plies " << plies;
            }
        }
    }
}

TEST_F(Search, APassUsesAPly) {
    // WHITE cannot move and BLACK can, with replies of different value.
    Board board{};
    bool found = false;
    for (const Position& p : random_positions(11, 400)) {
        if (!must_pass(p.board, WHITE) || must_pass(p.board, BLACK)) continue;
        std::set<int16_t> values;
        for (Square q : legal_moves(p.board, BLACK)) {
            Board after = p.board;
            apply_move(after, q, BLACK);
            values.insert(evaluate(after, WHITE));
        }
        // At least two different values are needed, or the two-ply check below would pass with any
        // reply chosen.
        if (values.size() >= 2) {
            board = p.board;
            found = true;
            break;
        }
    }
    ASSERT_TRUE(found);

    SearchContext context = make_context(0);
    set_list(context, empty_squares(board));
    int16_t best = VALUE_FLOOR, parent = VALUE_FLOOR;
    // With one ply left the pass uses it up, so BLACK's replies are not looked at and the board is
    // valued as it stands.
    EXPECT_EQ(search(board, WHITE, 1, 1, 14, best, parent, context), -1);
    EXPECT_EQ(best, -evaluate(board, BLACK));

    // Two plies: the pass, then BLACK's reply scored at once.
    int lowest = 1000;
    for (Square q : legal_moves(board, BLACK)) {
        Board after = board;
        apply_move(after, q, BLACK);
        lowest = std::min<int>(lowest, evaluate(after, WHITE));
    }
    best = parent = VALUE_FLOOR;
    EXPECT_EQ(search(board, WHITE, 2, 2, 14, best, parent, context), -1);
    // BLACK picks the reply that is worst for WHITE. If the replies are worth 10 and 30 to WHITE,
    // BLACK sees -10 and -30, takes -10, and the pass hands 10 back.
    EXPECT_EQ(best, lowest);
}

// The same tree searched without cut-offs, built on the tested ordering, to
// hold the two value cells against. Values are in the mover's view.
int plain_negamax(const Board& board, uint8_t side, int depth, int root_depth, int width,
                  const SearchContext& context, Square* chosen) {
    const uint8_t opponent = static_cast<uint8_t>(3 - side);
    // Stays -1 if the side has to pass, as in the search under test.
    if (chosen != nullptr) *chosen = -1;
    if (must_pass(board, side)) {
        if (must_pass(board, opponent)) {
            const int score = final_score(board);
            // final_score is WHITE's view. With WHITE at the root, BLACK is to move after an odd
            // number of plies, so the sign is turned: root depth 3 with depth 2 left is one ply,
            // and 4000 becomes -4000.
            return (root_depth - depth) % 2 == 1 ? -score : score;
        }
        if (depth > 1) return -plain_negamax(board, opponent, depth - 1, root_depth, width, context, nullptr);
        return -evaluate(board, opponent);
    }
    Square array[MAX_CANDIDATES];
    if (depth <= 1) {
        // The last ply takes the moves in list order, unsorted, and ignores the width it was
        // called with. This holds for the root as well when the search is one ply deep.
        list_moves(board, side, array, MAX_CANDIDATES, context);
        width = MAX_CANDIDATES;
    } else {
        // The comparison yields 1 at the root and 0 below it, so the piece term orders the root's
        // moves only.
        order_moves(board, side, array, int16_t(width), depth == root_depth, context);
    }
    int best = VALUE_FLOOR;
    for (int i = 0; i < width; ++i) {
        if (array[i] == 0) continue;
        Board after = board;
        apply_move(after, array[i], side);
        const int value =
            depth > 1 ? -plain_negamax(after, opponent, depth - 1, root_depth, width, context, nullptr)
                      : -evaluate(after, opponent);
        // Strictly greater, so among equal values the earlier candidate stays chosen.
        if (value > best) {
            best = value;
            if (chosen != nullptr) *chosen = array[i];
        }
    }
    return best;
}

TEST_F(Search, CutOffsChangeNeitherTheValueNorTheMove) {
    const std::vector<Board> boards = white_to_move(21, 30, 8, 56);
    ASSERT_GT(boards.size(), 300u);
    int searched = 0;
    // More than 300 boards in steps of 11 give at least 28, and four depths by two widths make 224
    // searches, enough for the count checked at the end.
    for (size_t i = 0; i < boards.size(); i += 11) {
        const Board& board = boards[i];
        for (int16_t depth : std::initializer_list<int16_t>{1, 2, 3, 4}) {
            for (int16_t width : std::initializer_list<int16_t>{3, 14}) {
                SearchContext context = make_context(uint32_t(i));
                int16_t best = VALUE_FLOOR, parent = VALUE_FLOOR;
                const Square move = choose_move(board, WHITE, depth, depth, width, best, parent, context);
                Square expected_move = 0;
                const int expected =
                    plain_negamax(board, WHITE, depth, depth, width, context, &expected_move);
                EXPECT_EQ(best, expected) << board_text(board) << "depth " << depth << " width " << width;
                EXPECT_EQ(move, expected_move) << board_text(board) << "depth " << depth;
                ++searched;
            }
        }
    }
    EXPECT_GT(searched, 200);
}

// Minimax over WHITE's final score with every move and pass played out.
int exhaustive(const Board& board, uint8_t side) {
    const uint8_t opponent = static_cast<uint8_t>(3 - side);
    const std::vector<Square> moves = legal_moves(board, side);
    if (moves.empty()) {
        if (must_pass(board, opponent)) return final_score(board);
        return exhaustive(board, opponent);
    }
    // Both starting values lie outside the possible scores of 0 to 6400, so the first move always
    // replaces them.
    int best = side == WHITE ? -1 : 100000;
    for (Square move : moves) {
        Board after = board;
        apply_move(after, move, side);
        const int value = exhaustive(after, opponent);
        best = side == WHITE ? std::max(best, value) : std::min(best, value);
    }
    return best;
}

TEST_F(Search, EndGameScheduleFindsTheExactBestMove) {
    const std::vector<Board> boards = white_to_move(5, 300, 1, 7);
    ASSERT_GT(boards.size(), 1000u);
    int with_pass = 0;
    for (size_t i = 0; i < boards.size(); ++i) {
        const Board& board = boards[i];
        const int16_t e = int16_t(empty_count(board));
        int best_value = -1;
        for (Square move : legal_moves(board, WHITE)) {
            Board after = board;
            apply_move(after, move, WHITE);
            best_value = std::max(best_value, exhaustive(after, BLACK));
            if (must_pass(after, BLACK) && !must_pass(after, WHITE)) ++with_pass;
        }
        for (int level = 1; level <= 3; ++level) {
            const int16_t depth = depth_schedule[level - 1][e];
            // With e empty squares there are at most e moves and a pass between each two, 2e - 1
            // plies, and one more to score the finished game. For e = 3 that is 3 + 2 + 1 = 6.
            if (depth < 2 * e) continue;  // not an exact search at this level
            SearchContext context = make_context(uint32_t(i));
            int16_t best = VALUE_FLOOR, parent = VALUE_FLOOR;
            const Square move =
                choose_move(board, WHITE, depth, depth, width_schedule[e], best, parent, context);
            ASSERT_TRUE(is_legal_move(board, move, WHITE));
            Board after = board;
            apply_move(after, move, WHITE);
            // The outcomes are compared, not the squares, because several moves may lead to the
            // same best score.
            EXPECT_EQ(exhaustive(after, BLACK), best_value) << board_text(board) << "level " << level;
            EXPECT_EQ(best, best_value) << board_text(board);
        }
    }
    EXPECT_GT(with_pass, 20);  // the positions include replies that force a pass
}

TEST_F(Search, RootCandidatesAreMarkedOneAtATime) {
    const std::vector<Board> boards = white_to_move(8, 20, 10, 58);
    for (size_t i = 0; i < boards.size(); i += 17) {
        const Board& board = boards[i];
        for (int16_t depth : std::initializer_list<int16_t>{1, 2, 3}) {
            for (int16_t width : std::initializer_list<int16_t>{2, 14}) {
                Events events;
                SearchContext context = make_context(uint32_t(i), &events);
                int16_t best = VALUE_FLOOR, parent = VALUE_FLOOR;
                const Square move = choose_move(board, WHITE, depth, depth, width, best, parent, context);

                // The root's candidates, in the order it searched them.
                Square array[MAX_CANDIDATES];
                std::vector<Square> expected;
                if (depth == 1) {
                    // The list is the one choose_move left behind, already shuffled. At depth 1
                    // the root is also the last ply, so its candidates are all the listed moves
                    // and the width plays no part.
                    list_moves(board, WHITE, array, MAX_CANDIDATES, context);
                    expected = nonzero(array, MAX_CANDIDATES);
                } else {
                    order_moves(board, WHITE, array, width, 1, context);
                    expected = nonzero(array, width);
                }
                ASSERT_EQ(events.size(), 2 * expected.size()) << board_text(board);
                // Each candidate is switched on and then off before the next one is marked, so the
                // events come in pairs and no two marks overlap.
                for (size_t k = 0; k < expected.size(); ++k) {
                    EXPECT_EQ(events[2 * k], std::make_pair(expected[k], int16_t(1)));
                    EXPECT_EQ(events[2 * k + 1], std::make_pair(expected[k], int16_t(0)));
                }
                EXPECT_NE(std::find(expected.begin(), expected.end(), move), expected.end());
            }
        }
    }
}

TEST_F(Search, NoLegalMoveGivesMinusOneAndMarksNothing) {
    // WHITE's only line runs over 11 into the border, so it must pass, while BLACK could still
    // play 13. The full board below adds the case where neither side can move.
    const Board white_stuck = board_from_rows(
        {"BW......", "........", "........", "........", "........", "........", "........", "........"});
    const Board full = board_from_rows(std::vector<std::string>(8, "WBWBBWWB"));
    for (const Board& board : {white_stuck, full}) {
        for (int16_t depth : std::initializer_list<int16_t>{1, 3, 20}) {
            Events events;
            SearchContext context = make_context(3, &events);
            int16_t best = VALUE_FLOOR, parent = VALUE_FLOOR;
            EXPECT_EQ(choose_move(board, WHITE, depth, depth, 14, best, parent, context), -1);
            EXPECT_TRUE(events.empty());
        }
    }
}

TEST_F(Search, EqualRootValuesGoToTheEarlierCandidate) {
    // WHITE's four replies in the opening are mirror images of each other,
    // so every depth values them alike and the shuffled list decides.
    Board opening;
    set_standard_opening(opening);
    std::set<Square> chosen;
    for (uint32_t seconds = 0; seconds < 37; ++seconds) {
        for (int16_t depth : std::initializer_list<int16_t>{1, 2, 3}) {
            SearchContext context = make_context(seconds);
            int16_t best = VALUE_FLOOR, parent = VALUE_FLOOR;
            const Square move = choose_move(opening, WHITE, depth, depth, 14, best, parent, context);
            Square first = 0;
            // Walks the shuffled list up to its 0 and stops at the first legal square. The
            // ordering keeps tied moves in list order, so this is the expected choice at depths 2
            // and 3 as well as 1.
            for (const Square* q = context.empty_square_list; *q != 0 && first == 0; ++q) {
                if (is_legal_move(opening, *q, WHITE)) first = *q;
            }
            EXPECT_EQ(move, first) << "seconds " << seconds << " depth " << depth;
            chosen.insert(move);
        }
    }
    // Across the 37 shuffles each of the four replies must come first at least once; a fixed
    // preference for one square would leave fewer.
    EXPECT_EQ(chosen.size(), 4u);
}

TEST_F(Search, CutsOffOnAnEqualValue) {
    // Two plies from the opening every leaf is worth 80 to WHITE, so the
    // first reply to each later root move already matches the first root
    // move's value and ends that reply list.
    Board opening;
    set_standard_opening(opening);
    Board after = opening;
    apply_move(after, 35, WHITE);
    const uint32_t replies = uint32_t(legal_moves(after, BLACK).size());
    // With a single reply, a cut after the first leaf would visit as many nodes as no cut at all,
    // and the count below would prove nothing.
    ASSERT_GT(replies, 1u);

    SearchContext context = make_context(0);
    int16_t best = VALUE_FLOOR, parent = VALUE_FLOOR;
    choose_move(opening, WHITE, 2, 2, 14, best, parent, context);
    EXPECT_EQ(best, 80);
    // The root, the first move's node and all its leaves, then a node and
    // a single leaf for each of the three other moves.
    EXPECT_EQ(context.nodes, 1 + (1 + replies) + 3 * 2);
}

}  // namespace
