// The person's turn: the cursor, entering a move, and the in-game commands
// (level, hint, possible moves, quit). Replay, save and take-back have their
// own tests with the record.
#include "game_support.h"

#include "game/board_cursor.h"
#include "game/person_turn.h"
#include "platform/pc/scan_codes.h"

using namespace game_test;

namespace {

void take_turn() { person_turn(game_board, person_move); }

const std::vector<std::string> BLACK_HAS_ONE_MOVE = {
    "........", "........", "........", "........", "........", "........", "........", "BWW.....",
};

}  // namespace

TEST(BoardCursor, DirectionKeysStayOnTheBoardEachCoordinateOnItsOwn) {
    struct Case {
        int16_t column, row;
        uint8_t scan_code;
        int16_t to_column, to_row;
    };
    const Case cases[] = {
        {5, 1, 71, 4, 1},  // Home on the top row slides left
        {1, 1, 71, 1, 1},  // Home out of the corner does nothing
        {5, 8, 81, 6, 8},  // Page Down on the bottom row slides right
        {4, 1, 73, 5, 1},  // Page Up on the top row slides right
        {1, 5, 79, 1, 6},  // End on the left edge goes down
        {3, 4, 79, 2, 5}, {5, 1, 72, 5, 1}, {1, 5, 75, 1, 5}, {8, 5, 77, 8, 5},
        {5, 8, 80, 5, 8}, {8, 8, 81, 8, 8}, {8, 1, 73, 8, 1}, {3, 4, 59, 3, 4},  // F1: not a direction
    };
    for (const Case& c : cases) {
        int16_t column = c.column, row = c.row;
        move_board_cursor(column, row, c.scan_code);
        EXPECT_EQ(column * 10 + row, c.to_column * 10 + c.to_row)
            << "from column " << c.column << " row " << c.row << " scan code " << int(c.scan_code);
    }
}

TEST_F(GameTest, EnterShowsThePieceThenAfterASecondItsTurnedPieces) {
    type_when_asked("\r");  // the cursor starts on 43, a legal opening move
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(take_turn));
    EXPECT_EQ(person_move, 43);
    ASSERT_EQ(watcher.pauses().size(), 1u);
    const Moment& pause = watcher.moments.back();
    EXPECT_EQ(pause.wait_ms, 1000u);
    EXPECT_EQ(pause.board.substr(27, 8), "..BWB...");  // 44 not yet turned
    EXPECT_EQ(pause.frames, "");                       // the cursor is gone
    EXPECT_EQ(screen_board_rows().substr(27, 8), "..BBB...");
    // The game loop plays the move; the turn leaves the board as it was.
    EXPECT_EQ(game_board[43], EMPTY);
    EXPECT_EQ(game_board[44], WHITE);
}

TEST_F(GameTest, IllegalMovesAreReportedAndTheCursorStays) {
    extended_when_asked(SCAN_RIGHT);  // onto 44, occupied
    type_when_asked("\r");
    extended_when_asked(SCAN_HOME);  // onto 33, empty but turning nothing
    type_when_asked("\r");
    extended_when_asked(SCAN_RIGHT);  // 34, legal: so the cursor was still on 33
    type_when_asked("\r");
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(take_turn));
    EXPECT_EQ(person_move, 34);
    const std::vector<std::string> expected = {pause(300, "     Illegal move      "),
                                               pause(300, "     Illegal move      "),
                                               pause(1000, "     Illegal move      ")};
    EXPECT_EQ(watcher.pauses(), expected);
    ASSERT_EQ(headless_tones().size(), 2u);
    EXPECT_EQ(headless_tones()[0].hertz, 100);
    EXPECT_EQ(headless_tones()[0].duration_ms, 300u);
}

TEST_F(GameTest, OtherKeysAreIgnoredAndLowerCaseCommandsWork) {
    type_when_asked(
        "\x1b"
        "5xa");
    type_when_asked("d9q3");  // the level prompt takes only 1, 2 or 3
    type_when_asked("\r");
    ASSERT_TRUE(run_piece(take_turn));
    EXPECT_EQ(person_move, 43);
    EXPECT_EQ(quit_flag, 0);
    EXPECT_EQ(game_level, 3);
    EXPECT_EQ(game_record[RECORD_LEVEL], 3);
    EXPECT_EQ(screen_text(60, 8, 7), "Level 3");
    EXPECT_EQ(screen_text(57, 16, 20), "D - Set difficulty  ");
    EXPECT_EQ(message_line(), shown("   What is your move?  "));
}

TEST_F(GameTest, HintWithASingleMoveProposesItWithoutSearching) {
    set_position(board_from_rows(BLACK_HAS_ONE_MOVE));
    search_context.nodes = 0;
    type_when_asked("h\r");
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(take_turn));
    EXPECT_EQ(person_move, 84);
    EXPECT_EQ(search_context.nodes, 0u);
    EXPECT_EQ(watcher.pauses().front(), pause(80, "      I'm thinking     "));
    ASSERT_FALSE(headless_tones().empty());
    EXPECT_EQ(headless_tones()[0].hertz, 440);
}

TEST_F(GameTest, HintSearchesForThePersonAndLeavesNoFrames) {
    type_when_asked("H");
    type_when_asked("\r");
    search_context.nodes = 0;
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(take_turn));  // Enter on a hint for WHITE would be illegal
    EXPECT_GT(search_context.nodes, 0u);
    EXPECT_TRUE(is_legal_move(game_board, person_move, BLACK));
    EXPECT_EQ(watcher.moments.back().frames, "");
}

TEST_F(GameTest, PossibleMovesAreFramedUntilAKeyWhichIsUsedUp) {
    type_when_asked("Px\r");
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(take_turn));
    EXPECT_EQ(person_move, 43);  // x did not act, and the cursor stayed
    EXPECT_EQ(headless_keys_left(), 0u);
    bool framed = false;
    for (const Moment& moment : watcher.moments) {
        if (moment.message != shown(" Press key to continue ")) continue;
        framed = true;
        EXPECT_EQ(moment.frames, "34 43 56 65");
    }
    EXPECT_TRUE(framed);
    EXPECT_EQ(screen_frames(), "");

    // With one move there is nothing to frame: the cursor goes to it.
    set_position(board_from_rows(BLACK_HAS_ONE_MOVE));
    type_when_asked("P\r");
    WatchingHost single;
    ASSERT_TRUE(single.run(take_turn));
    EXPECT_EQ(person_move, 84);
    for (const Moment& moment : single.moments) EXPECT_NE(moment.message, shown(" Press key to continue "));
}

TEST_F(GameTest, QuitSaysCowardAndEndsTheTurnWithoutAMove) {
    person_move = 77;
    type_when_asked("Q");
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(take_turn));
    EXPECT_EQ(watcher.pauses(), (std::vector<std::string>{pause(3000, "        Coward!!       ")}));
    EXPECT_EQ(quit_flag, 1);
    EXPECT_EQ(person_move, 77);
}
