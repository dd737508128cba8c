// The game-start menu: discarded keys, extended keys, the level prompt, and
// the two-level mode with Q at each of its steps.
#include "game_support.h"

#include "game/start_menu.h"
#include "platform/pc/scan_codes.h"

using namespace game_test;

namespace {

void run_menu() { run_start_menu(game_board, game_level, computer_first); }

// Keys that arrive together, when the game next waits for one.
void type_together(const std::string& keys) {
    if (next_key_time < headless_now_ms()) next_key_time = headless_now_ms();
    next_key_time += KEY_GAP_MS;
    headless_type(keys, next_key_time);
}

const std::string OPENING_ROWS =
    "........\n........\n........\n...WB...\n...BW...\n........\n........\n........\n";

// The panel's counts are those of the board left behind.
void expect_menu_after_two_levels(const std::string& counts = " 2/ 2") {
    EXPECT_EQ(message_line(), shown("What do you want to do?"));
    EXPECT_EQ(screen_text(60, 7, 10), "Person   :");
    EXPECT_EQ(screen_text(60, 8, 10), "Level 2  :");
    EXPECT_EQ(score_lines(), counts);
    const char* lines[] = {"C - Computer first ", "D - Set difficulty ", "L - Load game      ",
                           "P - Person first   ", "Q - Quit program   ", "S - Set up board   ",
                           "T - Two levels     "};
    for (int row = 16; row <= 22; ++row) EXPECT_EQ(screen_text(57, row, 19), lines[row - 16]) << row;
}

// The key wait under "Game over", the last one when there are several.
const Moment* game_over_key_wait(const WatchingHost& watcher) {
    const Moment* found = nullptr;
    for (const Moment& moment : watcher.moments)
        if (moment.wait_ms == 0 && moment.message == shown("       Game over       ")) found = &moment;
    return found;
}

}  // namespace

TEST_F(GameTest, KeysTypedBeforeTheMenuWaitsAreThrownAway) {
    headless_type("p");  // there before the menu asks
    type_when_asked("c");
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(computer_first, 1);

    // R does nothing but throw away what comes with it.
    type_together("RC");
    type_when_asked("P");
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(computer_first, 0);
}

TEST_F(GameTest, ExtendedKeysReachTheMenuAsTheirScanCodes) {
    computer_first = 1;
    extended_when_asked(SCAN_LEFT);  // 0x4B, 'K': not a command
    extended_when_asked(SCAN_DOWN);  // 0x50, 'P'
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(computer_first, 0);

    saved_video_mode = MODE_TEXT_MONO;
    extended_when_asked(SCAN_PAGE_DOWN);  // 0x51, 'Q'
    const RunResult run = headless_run(run_menu);
    EXPECT_EQ(run.end, RunEnd::EXITED);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(machine().mode, MODE_TEXT_MONO);
}

TEST_F(GameTest, TheLevelPromptTakesOnlyOneToThree) {
    type_when_asked("D04x3C");
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(game_level, 3);
    EXPECT_EQ(game_record[RECORD_LEVEL], 3);
    EXPECT_EQ(screen_text(60, 8, 7), "Level 3");
    EXPECT_EQ(message_line(), shown("What do you want to do?"));
    EXPECT_EQ(computer_first, 1);
}

TEST_F(GameTest, QAtEitherLevelPromptKeepsTheSetUpInTheRecord) {
    // The set-up editor puts a white piece on 11: Home, Home, Up from 43.
    type_when_asked("S");
    extended_when_asked(SCAN_HOME);
    extended_when_asked(SCAN_HOME);
    extended_when_asked(SCAN_UP);
    type_when_asked("w\r");
    type_when_asked("Tq");   // at the first prompt
    type_when_asked("T2Q");  // at the second
    type_when_asked("P");
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(run_menu));

    bool first_prompt = false, second_prompt = false;
    for (const Moment& moment : watcher.moments) {
        first_prompt = first_prompt || moment.message == shown(" What level for first? ");
        second_prompt = second_prompt || moment.message == shown(" What level for second?");
    }
    EXPECT_TRUE(first_prompt && second_prompt);
    EXPECT_EQ(board_text(game_board), "W" + OPENING_ROWS.substr(1));
    EXPECT_EQ(screen_board_rows(), board_text(game_board));
    const std::vector<uint8_t> setup = {2, 2, 5, 128 | 11, 128 | 44, 45, 54, 128 | 55};
    EXPECT_EQ(std::vector<uint8_t>(game_record.byte, game_record.byte + 8), setup);
    EXPECT_EQ(game_record[8], 0);
    expect_menu_after_two_levels(" 2/ 3");
}

TEST_F(GameTest, QDuringASearchShowsTheMoveButDoesNotPlayIt) {
    type_when_asked("T1");
    type_together("1q");   // q waits while BLACK searches
    type_when_asked("x");  // ends "Game over"
    type_when_asked("P");
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(run_menu));

    const Moment* game_over_wait = game_over_key_wait(watcher);
    ASSERT_NE(game_over_wait, nullptr);
    // One black piece more and one white fewer on the screen; the counts are
    // those of the opening still.
    int black = 0, white = 0;
    for (const char c : game_over_wait->board) black += c == 'B', white += c == 'W';
    EXPECT_EQ(black, 4);
    EXPECT_EQ(white, 1);
    EXPECT_EQ(game_over_wait->scores, " 2/ 2");
    EXPECT_TRUE(watcher.pauses().empty());  // no pauses, no sounds
    EXPECT_TRUE(headless_tones().empty());

    EXPECT_EQ(board_text(game_board), OPENING_ROWS);
    EXPECT_EQ(screen_board_rows(), OPENING_ROWS);
    GameRecord fresh;
    start_fresh_record(fresh, 2);
    EXPECT_EQ(record_bytes(game_record), record_bytes(fresh));
    expect_menu_after_two_levels();
}

TEST_F(GameTest, TwoLevelGamePlaysToTheEndThenTheMenuStartsAfresh) {
    type_when_asked("T13");
    type_when_asked("x");
    type_when_asked("P");
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(run_menu));

    const Moment* game_over_wait = game_over_key_wait(watcher);
    ASSERT_NE(game_over_wait, nullptr);
    std::vector<std::string> rows;
    for (int row = 0; row < 8; ++row) rows.push_back(game_over_wait->board.substr(row * 9, 8));
    const Board final_position = board_from_rows(rows);
    EXPECT_TRUE(must_pass(final_position, BLACK) && must_pass(final_position, WHITE))
        << game_over_wait->board;
    const auto count = [](int16_t n) { return std::string(n < 10 ? " " : "") + std::to_string(n); };
    EXPECT_EQ(game_over_wait->scores,
              count(count_pieces(final_position, BLACK)) + "/" + count(count_pieces(final_position, WHITE)));

    EXPECT_EQ(board_text(game_board), OPENING_ROWS);
    EXPECT_EQ(screen_board_rows(), OPENING_ROWS);
    EXPECT_EQ(game_level, 2);
    expect_menu_after_two_levels();
}

TEST_F(GameTest, TheCountsFollowTheSetUpAsSoonAsTheEditorCloses) {
    // A white piece on 11 and the opening's black on 45 emptied: Home, Home,
    // Up from 43, then Page Down, Page Down, Page Down to 44 and Right to 45.
    type_when_asked("S");
    extended_when_asked(SCAN_HOME);
    extended_when_asked(SCAN_HOME);
    extended_when_asked(SCAN_UP);
    type_when_asked("w");
    for (int i = 0; i < 3; ++i) extended_when_asked(SCAN_PAGE_DOWN);
    extended_when_asked(SCAN_RIGHT);
    type_when_asked(" \rP");
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(board_text(game_board),
              "W.......\n........\n........\n...W....\n...BW...\n........\n........\n........\n");
    EXPECT_EQ(score_lines(), " 1/ 3");
}
