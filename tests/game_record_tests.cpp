// The record in play: take-back after the different openings of a turn, and
// the replay with its pauses, its drawing order and the keys typed during it.
#include "game_support.h"

#include "game/person_turn.h"
#include "platform/pc/scan_codes.h"

using namespace game_test;

namespace {

// BLACK plays 81, WHITE's only answer is 83, BLACK must then pass and
// WHITE's only move is 54; after it BLACK can move again.
const std::vector<std::string> PASS_SETUP = {
    "........", "..W.....", "........", "........", "........", "W.B...B.", ".W......", "........",
};
constexpr uint8_t PASS_MOVES[3] = {81, WHITE_ENTRY_BIT | 83, WHITE_ENTRY_BIT | 54};

void take_turn() { person_turn(game_board, person_move); }

// The position after the first count moves of the record.
Board after_moves(const GameRecord& record, int count) {
    GameRecord shorter = record;
    const int16_t first_move = static_cast<int16_t>(RECORD_FIRST_ENTRY + record[RECORD_SETUP_COUNT]);
    for (int16_t i = static_cast<int16_t>(first_move + count); i < RECORD_SIZE; ++i) shorter[i] = 0;
    Board board;
    rebuild_position(shorter, board);
    return board;
}

}  // namespace

TEST_F(GameTest, TakeBackInTheFirstTurnRemovesNothingAndRewritesTheScores) {
    const GameRecord before = game_record;
    set_cursor(70, 7);
    print_text("99");
    type_when_asked("T");
    WatchingHost watcher;
    EXPECT_FALSE(watcher.run(take_turn));  // still the person's turn
    EXPECT_EQ(record_bytes(game_record), record_bytes(before));
    EXPECT_EQ(board_text(game_board), board_text(after_moves(before, 0)));
    EXPECT_EQ(screen_board_rows(), board_text(game_board));
    EXPECT_EQ(score_lines(), " 2/ 2");
    EXPECT_EQ(message_line(), shown("What do you want to do?"));  // left as it was
}

TEST_F(GameTest, TakeBackKeepsTheComputersOpeningMove) {
    ASSERT_TRUE(run_piece([] { computer_opening_move(); }));
    const GameRecord opened = game_record;
    const Board board = game_board;
    type_when_asked("T");
    EXPECT_FALSE(run_piece(take_turn));
    EXPECT_EQ(record_bytes(game_record), record_bytes(opened));
    EXPECT_EQ(board_text(game_board), board_text(board));
    EXPECT_EQ(screen_board_rows(), board_text(board));
}

TEST_F(GameTest, TakeBackAfterThePersonPassedRemovesBothLaterComputerMoves) {
    set_position(board_from_rows(PASS_SETUP));
    const GameRecord setup = game_record;
    extended_when_asked(SCAN_END);  // End, End, Down, Down: from 43 to 81
    extended_when_asked(SCAN_END);
    extended_when_asked(SCAN_DOWN);
    extended_when_asked(SCAN_DOWN);
    type_when_asked("\r");
    type_when_asked("T");
    WatchingHost watcher;
    EXPECT_FALSE(watcher.run([] { run_turn_loop(); }));  // waits in the person's next turn

    // Before the take-back the game went as planned, with the pass.
    GameRecord played = setup;
    for (const uint8_t move : PASS_MOVES) append_move(played, entry_side(move), entry_square(move));
    ASSERT_GE(watcher.moments.size(), 2u);
    const Moment& before_take_back = watcher.moments[watcher.moments.size() - 2];
    EXPECT_EQ(before_take_back.message, shown("   What is your move?  "));
    EXPECT_EQ(before_take_back.board, board_text(after_moves(played, 3)));
    bool passed = false;
    for (const std::string& seen : watcher.pauses())
        passed = passed || seen == pause(3000, " You forfeit your move  ");
    EXPECT_TRUE(passed);

    EXPECT_EQ(record_bytes(game_record), record_bytes(setup));
    EXPECT_EQ(board_text(game_board), board_text(board_from_rows(PASS_SETUP)));
    EXPECT_EQ(screen_board_rows(), board_text(game_board));
    EXPECT_EQ(score_lines(), " 2/ 3");
    EXPECT_EQ(message_line(), shown("   What is your move?  "));
}

TEST_F(GameTest, ReplayShowsEachMoveBetweenPausesAndKeysWaitForTheTurn) {
    set_position(board_from_rows(PASS_SETUP));
    for (const uint8_t move : PASS_MOVES) append_move(game_record, entry_side(move), entry_square(move));
    rebuild_position(game_record, game_board);
    redraw_board(game_board);
    const Board before = game_board;

    type_when_asked("R");
    headless_key('q', next_key_time + 2500);  // typed during the replay
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(take_turn));  // the q quits once the replay is over
    EXPECT_EQ(quit_flag, 1);
    EXPECT_EQ(board_text(game_board), board_text(before));
    EXPECT_EQ(screen_board_rows(), board_text(before));

    std::vector<Moment> pauses;
    for (const Moment& moment : watcher.moments)
        if (moment.wait_ms != 0) pauses.push_back(moment);
    ASSERT_EQ(pauses.size(), 7u);
    for (int move = 0; move < 3; ++move) {
        const Board from = after_moves(game_record, move);
        Board placed = from;
        placed[entry_square(PASS_MOVES[move])] = entry_side(PASS_MOVES[move]);
        const Moment& before_piece = pauses[2 * move];
        const Moment& before_turning = pauses[2 * move + 1];
        EXPECT_EQ(before_piece.wait_ms, 1000u);
        EXPECT_EQ(before_piece.board, board_text(from)) << "move " << move;
        EXPECT_EQ(before_piece.message, shown("                       "));
        EXPECT_EQ(before_turning.wait_ms, 1000u);
        EXPECT_EQ(before_turning.board, board_text(placed)) << "move " << move;
    }
    EXPECT_EQ(pauses[0].scores, " 2/ 3");
    EXPECT_EQ(pauses[2].scores, " 4/ 2");
    // The turn takes up the typed key only after the replay.
    EXPECT_EQ(pauses[6].wait_ms, 3000u);
    EXPECT_EQ(pauses[6].message, shown("        Coward!!       "));
}
