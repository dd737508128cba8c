// The game loop: a whole game, passes, a position where nobody can move,
// the computer's opening, and the program from its start to its end.
#include "game_support.h"

#include "game/person_turn.h"
#include "game/start_menu.h"
#include "install_block/install_block.h"
#include "platform/pc/program.h"
#include "platform/pc/scan_codes.h"

using namespace game_test;

namespace {

// Neither side can move: every line from the four empty corners runs
// through one colour only. 30 pieces each.
const std::vector<std::string> DEAD_TIE = {
    ".WWWWWW.", "WWWWWWBB", "WWWWWBWB", "WWWWBWWB", "WBBBWBBB", "WBBBBWBB", "WBBBBBWB", ".BBBBBB.",
};

std::string two_columns(int count) { return (count < 10 ? " " : "") + std::to_string(count); }

uint8_t both_must_pass(const Board& board) { return must_pass(board, BLACK) && must_pass(board, WHITE); }

}  // namespace

// The person asks for a hint and plays it every turn, from the menu to the
// end of the game; afterwards record, board, screen and result must agree.
TEST_F(GameTest, WholeGameFromTheMenuToTheResult) {
    type_when_asked("D1P");
    for (int turn = 0; turn < 40; ++turn) type_when_asked("H\r");
    ASSERT_TRUE(run_piece([] { play_one_game(); }));

    EXPECT_TRUE(both_must_pass(game_board)) << board_text(game_board);
    EXPECT_EQ(game_level, 1);
    EXPECT_EQ(game_record[RECORD_LEVEL], 1);
    EXPECT_EQ(game_record[RECORD_FIRST_MOVER], BLACK);
    Board rebuilt;
    rebuild_position(game_record, rebuilt);
    EXPECT_EQ(board_text(rebuilt), board_text(game_board));
    // One entry for each piece on the board: four set-up pieces, one a move.
    int entries = 0;
    for (int16_t i = RECORD_FIRST_ENTRY; i < RECORD_SIZE; ++i) entries += game_record[i] != 0;
    const int16_t white = count_pieces(game_board, WHITE), black = count_pieces(game_board, BLACK);
    EXPECT_EQ(entries, white + black);

    EXPECT_EQ(screen_board_rows(), board_text(game_board));
    EXPECT_EQ(score_lines(), two_columns(black) + "/" + two_columns(white));
    const char* result = white > black   ? "         I win!         "
                         : black > white ? "        You win!        "
                                         : "        A tie!         ";
    EXPECT_EQ(message_line(), shown(result));
}

TEST_F(GameTest, BothPassMessagesWithTheirWaits) {
    // The person cannot move; the computer's single move ends the game.
    set_position(board_from_rows(
        {"WB......", "........", "........", "........", "........", "........", "........", "........"}));
    WatchingHost person_passes;
    type_when_asked("x");
    ASSERT_TRUE(person_passes.run([] { run_turn_loop(); }));
    EXPECT_EQ(person_passes.pauses(), (std::vector<std::string>{pause(3000, " You forfeit your move  "),
                                                                pause(80, "      I'm thinking     "),
                                                                pause(1000, "      I'm thinking     ")}));
    EXPECT_EQ(message_line(), shown("         I win!         "));
    // A pass leaves no entry: the set-up, then the computer's move.
    EXPECT_EQ(game_record[RECORD_FIRST_ENTRY + 2], WHITE_ENTRY_BIT | 13);
    EXPECT_EQ(game_record[RECORD_FIRST_ENTRY + 3], 0);

    // The computer cannot answer the person's first move, so the person
    // moves again: up three rows to 13, then down four rows from 43 to 83.
    set_position(board_from_rows(
        {"BW......", "........", "........", "........", "........", "........", "........", "BW......"}));
    cursor_square = OPENING_CURSOR_SQUARE;
    game_over = 0;
    headless_clear_logs();
    for (int i = 0; i < 3; ++i) extended_when_asked(SCAN_UP);
    type_when_asked("\r");
    for (int i = 0; i < 4; ++i) extended_when_asked(SCAN_DOWN);
    type_when_asked("\rx");
    WatchingHost computer_passes;
    ASSERT_TRUE(computer_passes.run([] { run_turn_loop(); }));
    EXPECT_EQ(computer_passes.pauses(),
              (std::vector<std::string>{
                  pause(1000, "   What is your move?  "), pause(80, "   I forfeit my move    "),
                  pause(1000, "   I forfeit my move    "), pause(1000, "   What is your move?  ")}));
    ASSERT_EQ(headless_tones().size(), 1u);
    EXPECT_EQ(headless_tones()[0].hertz, 440);
    EXPECT_EQ(headless_tones()[0].duration_ms, 80u);
    EXPECT_EQ(message_line(), shown("        You win!        "));
}

TEST_F(GameTest, NeitherSideCanMoveAtTheStart) {
    set_position(board_from_rows(DEAD_TIE));
    ASSERT_TRUE(both_must_pass(game_board));
    WatchingHost watcher;
    type_when_asked("x");
    ASSERT_TRUE(watcher.run([] { run_turn_loop(); }));
    // The person's pass is shown, the computer's is not, and the result comes
    // at once; equal counts are a tie whatever the empty squares.
    EXPECT_EQ(watcher.pauses(), (std::vector<std::string>{pause(3000, " You forfeit your move  ")}));
    EXPECT_TRUE(headless_tones().empty());
    EXPECT_EQ(message_line(), shown("        A tie!         "));
}

TEST_F(GameTest, TheKeyThatDismissesTheResultIsNotACommand) {
    set_position(board_from_rows(DEAD_TIE));
    // The key after the result would quit the program if the menu read it.
    type_when_asked("qP");
    const RunResult run = headless_run([] {
        run_turn_loop();
        start_new_game();
        run_start_menu(game_board, game_level, computer_first);
    });
    EXPECT_EQ(run.end, RunEnd::RETURNED);
    EXPECT_EQ(computer_first, 0);
}

TEST_F(GameTest, ComputerOpeningWithoutAMoveLeavesThePersonToMove) {
    set_position(board_from_rows(
        {"BW......", "........", "........", "........", "........", "........", "........", "........"}));
    ASSERT_TRUE(must_pass(game_board, WHITE));
    const GameRecord before = game_record;
    set_cursor(70, 7);
    print_text("99");
    ASSERT_TRUE(run_piece([] { computer_opening_move(); }));
    EXPECT_EQ(message_line(), shown("      I'm thinking     "));
    EXPECT_EQ(game_record[RECORD_FIRST_MOVER], WHITE);
    for (int16_t i = RECORD_SETUP_COUNT; i < RECORD_SIZE; ++i) EXPECT_EQ(game_record[i], before[i]) << i;
    EXPECT_EQ(score_lines(), " 1/ 1");
    EXPECT_TRUE(headless_waits().empty());
}

TEST_F(GameTest, ComputerTurnPlaysASingleMoveWithoutSearching) {
    set_position(board_from_rows(
        {"........", "........", "........", "........", "........", "........", "........", "WBB....."}));
    ASSERT_TRUE(has_single_move(game_board, WHITE));
    search_context.nodes = 0;
    ASSERT_TRUE(run_piece([] { computer_turn(); }));
    EXPECT_EQ(search_context.nodes, 0u);
    EXPECT_EQ(computer_move, 84);
    EXPECT_EQ(cursor_square, 84);
    EXPECT_EQ(board_text(game_board).substr(63, 8), "WWWW....");
    EXPECT_EQ(game_record[RECORD_FIRST_ENTRY + 3], WHITE_ENTRY_BIT | 84);
    EXPECT_EQ(score_lines(), " 0/ 4");
}

// The computer's search looks as deep as the game's level allows with this
// many empty squares, and as wide as the empty squares allow: run by hand at
// the depth and width expected, the same search visits as many positions and
// picks the same move. The level rows tell the levels apart in the middle
// game; the end-game rows stand beside the switch to the exact end game, so
// one empty square counted too many or too few changes the depth.
TEST_F(GameTest, ComputerSearchesAtItsLevelsDepthAndWidthForTheEmptySquares) {
    // 41 empty squares; WHITE has 16 moves, more than the width of 14.
    const Board middle_game = board_from_rows(
        {"........", "....WB..", ".B..BB.B", "..BWBBBW", "..WWWB..", "..BWWWW.", "...BW...", "........"});
    // 8 empty squares; WHITE has 5 moves.
    const Board end_game = board_from_rows(
        {"WWWWBBWW", "WWWWBBWW", "WWWBWBBW", "BWBBWBBW", "BBBWBBBB", "BBBWBB..", "BBBBB...", "BBBBB..."});
    struct Case {
        const Board* board;
        int16_t level;
        int16_t empty_squares;
        int16_t depth;
        int16_t width;
    };
    const Case cases[] = {
        {&middle_game, 1, 41, 1, 14}, {&middle_game, 2, 41, 2, 14}, {&middle_game, 3, 41, 3, 14},
        {&end_game, 1, 8, 3, 8},      {&end_game, 2, 8, 4, 8},      {&end_game, 3, 8, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", " + std::to_string(c.empty_squares) +
                     " empty squares");
        game_level = c.level;
        set_position(*c.board);
        search_context.nodes = 0;
        ASSERT_TRUE(run_piece([] { computer_turn(); }));

        SearchContext by_hand{};
        by_hand.seconds = search_context.seconds;
        int16_t best = VALUE_FLOOR;
        int16_t parent_best = VALUE_FLOOR;
        const Square move =
            choose_move(*c.board, WHITE, c.depth, c.depth, c.width, best, parent_best, by_hand);
        EXPECT_EQ(search_context.nodes, by_hand.nodes);
        EXPECT_EQ(computer_move, move);
    }
}

TEST_F(GameTest, ComputerOpensAndThePersonStartsOnItsSquare) {
    ASSERT_TRUE(run_piece([] { computer_opening_move(); }));
    EXPECT_EQ(game_record[RECORD_FIRST_MOVER], WHITE);
    const uint8_t opening = game_record[RECORD_FIRST_ENTRY + 4];
    ASSERT_NE(opening & WHITE_ENTRY_BIT, 0);
    EXPECT_EQ(cursor_square, entry_square(opening));
    EXPECT_EQ(score_lines(), " 1/ 4");
    EXPECT_EQ(screen_board_rows(), board_text(game_board));
}

// The program as a person meets it: the title, the menu, a game quit with
// Q, the next game at once with the level kept, and the end from the menu.
TEST_F(GameTest, TheProgramStartsQuitsAGameKeepsTheLevelAndEndsFromTheMenu) {
    headless_reset(MODE_TEXT_MONO);
    headless_set_time_limit(UINT64_MAX / 2);
    next_key_time = 0;
    type_when_asked("x");  // ends the title
    type_when_asked("D3P");
    type_when_asked("q");  // quits the game at the person's first turn
    WatchingHost watcher;
    EXPECT_FALSE(watcher.run([] { program_main(); }));  // stops in the next game's menu

    // Graphics mode from the shipped install block, the level kept.
    EXPECT_EQ(machine().mode, MODE_CGA_HIRES);
    EXPECT_EQ(saved_video_mode, MODE_TEXT_MONO);
    EXPECT_EQ(game_level, 3);
    EXPECT_EQ(screen_text(60, 8, 12), "Level 3  : 2");
    EXPECT_EQ(message_line().substr(0, 23), "What do you want to do?");
    std::vector<std::string> after_title;
    bool title_over = false;
    for (const Moment& moment : watcher.moments) {
        if (title_over) after_title.push_back(std::to_string(moment.wait_ms) + " " + moment.message);
        if (moment.wait_ms == 0 && moment.message.substr(0, 23) == "What do you want to do?")
            title_over = true;
    }
    // Coward's three seconds, then straight into the next game's menu.
    ASSERT_FALSE(after_title.empty());
    EXPECT_EQ(after_title.back(), "0 What do you want to do? ");
    bool coward = false;
    for (const std::string& seen : after_title)
        coward = coward || seen == pause(3000, "        Coward!!       ");
    EXPECT_TRUE(coward);

    // Page Down is 0 then 'Q' to the menu: the program ends.
    extended_when_asked(SCAN_PAGE_DOWN);
    const RunResult end = headless_run([] { run_start_menu(game_board, game_level, computer_first); });
    EXPECT_EQ(end.end, RunEnd::EXITED);
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_EQ(machine().mode, MODE_TEXT_MONO);
}

// Graphics asked for with no display to show them: the program plays in the
// text mode it started in, and the install block keeps asking for graphics.
TEST_F(GameTest, AGraphicsBlockWithNoDisplayPlaysInText) {
    headless_reset(MODE_TEXT_MONO);
    headless_set_time_limit(UINT64_MAX / 2);
    set_display_forced_text(true);
    next_key_time = 0;
    type_when_asked("x");                             // ends the title
    EXPECT_FALSE(run_piece([] { program_main(); }));  // stops in the game-start menu

    EXPECT_EQ(machine().mode, MODE_TEXT_MONO);
    EXPECT_EQ(text_mode, 1);
    EXPECT_EQ(message_line().substr(0, 23), "What do you want to do?");
    EXPECT_EQ(read_install_block().display, FLAG_NO);
}
