// The pointer: what a press does on each screen of the game, in both
// display modes, scripted alongside the keys on the headless PC.
#include "game_support.h"

#include "game/keys.h"
#include "game/person_turn.h"
#include "game/presses.h"
#include "game/start_menu.h"
#include "platform/pc/program.h"
#include "screen/sound.h"

using namespace game_test;

namespace {

struct Cell {
    int column;
    int row;
};

// The text cell at the middle of a board square as the display shows it.
Cell square_cell(Square square) {
    const int column = square_column(square), row = square_row(square);
    if (text_mode == 1) return {4 * column + 5, 2 * row + 4};
    return {(48 * column - 8) / 8 + 1, (20 * row + 10) / 8 + 1};
}

constexpr int MENU_ROW_FIRST = 16;  // the menus' first line
Cell menu_line_cell(int line) { return {60, MENU_ROW_FIRST + line}; }

void press_when_asked(Cell cell) {
    if (next_key_time < headless_now_ms()) next_key_time = headless_now_ms();
    next_key_time += KEY_GAP_MS;
    headless_press(cell.column, cell.row, next_key_time);
}

void run_menu() { run_start_menu(game_board, game_level, computer_first); }

int16_t turn_move;
void run_turn() { person_turn(game_board, turn_move); }

class PointerTest : public GameTest, public ::testing::WithParamInterface<int16_t> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (GetParam() == 1) return;
        reset_game_state({.text_mode = 0, .sound_on = 1, .video_mode = MODE_TEXT_COLOUR});
        set_video_mode();
        start_new_game();
        draw_game_screen(game_board, game_level);
        show_options_menu();
    }
};

std::string display_name(const ::testing::TestParamInfo<int16_t>& mode) {
    return mode.param == 1 ? "Text" : "Graphics";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothDisplays, PointerTest, ::testing::Values(int16_t{1}, int16_t{0}), display_name);

// Every square's middle is that square, and the cells around the board are
// none, in the geometry each display draws.
TEST_P(PointerTest, EachSquareIsFoundUnderItsMiddleAndNothingOffTheBoard) {
    for (Square square = 11; square <= 88; ++square) {
        if (is_ring_cell(square)) continue;
        const Cell cell = square_cell(square);
        EXPECT_EQ(square_at_cell(static_cast<int16_t>(cell.column), static_cast<int16_t>(cell.row)), square)
            << square;
    }
    for (const Cell off : {Cell{1, 1}, Cell{2, 12}, Cell{52, 12}, Cell{20, 24}, Cell{60, 12}})
        EXPECT_EQ(square_at_cell(static_cast<int16_t>(off.column), static_cast<int16_t>(off.row)), 0)
            << off.column << "," << off.row;
}

// What a press stands for at each wait: a menu line's key, a square, a
// prompt digit, and nothing where no key could act.
TEST_P(PointerTest, APressMeansTheKeyOfWhatItIsOn) {
    struct Case {
        PressPlace place;
        Cell cell;
        bool has_key;
        uint8_t key;
        Square square;
    };
    const Cell square_34 = square_cell(34);
    const Case cases[] = {
        {PressPlace::START_MENU, menu_line_cell(0), true, 'C', 0},
        {PressPlace::START_MENU, {55, 19}, true, 'P', 0},  // the box's inside, left of the text
        {PressPlace::START_MENU, {76, 22}, true, 'T', 0},
        {PressPlace::START_MENU, {77, 19}, false, 0, 0},  // on the box
        {PressPlace::START_MENU, {60, 14}, false, 0, 0},  // the heading
        {PressPlace::START_MENU, square_34, false, 0, 0},
        {PressPlace::PERSON_TURN, square_34, true, KEY_ENTER, 34},
        {PressPlace::PERSON_TURN, menu_line_cell(1), true, 'H', 0},
        {PressPlace::PERSON_TURN, menu_line_cell(6), true, 'T', 0},
        {PressPlace::PERSON_TURN, {60, 7}, false, 0, 0},  // the score
        {PressPlace::SETUP, square_34, false, 0, 34},
        {PressPlace::SETUP, menu_line_cell(2), true, KEY_SPACE, 0},
        {PressPlace::SETUP, menu_line_cell(3), true, KEY_ENTER, 0},
        {PressPlace::SETUP, menu_line_cell(4), false, 0, 0},  // an empty line
        {PressPlace::LEVEL_PROMPT, {69, 11}, true, '1', 0},
        {PressPlace::LEVEL_PROMPT, {71, 11}, true, '2', 0},
        {PressPlace::LEVEL_PROMPT, {73, 11}, true, '3', 0},
        {PressPlace::LEVEL_PROMPT, {68, 11}, false, 0, 0},
        {PressPlace::LEVEL_PROMPT, {71, 10}, false, 0, 0},
        {PressPlace::LEVEL_PROMPT, menu_line_cell(0), false, 0, 0},  // the menu waits
        {PressPlace::LEVEL_PROMPT, square_34, false, 0, 0},
        {PressPlace::TWO_LEVEL_PROMPT, {73, 11}, true, '3', 0},
        {PressPlace::TWO_LEVEL_PROMPT, menu_line_cell(0), true, 'Q', 0},
        {PressPlace::TWO_LEVEL_PROMPT, menu_line_cell(1), false, 0, 0},
        {PressPlace::TWO_LEVEL_PLAY, menu_line_cell(0), true, 'Q', 0},
        {PressPlace::TWO_LEVEL_PLAY, {71, 11}, false, 0, 0},
    };
    for (const Case& c : cases) {
        const PointerPress press = {static_cast<uint8_t>(c.cell.column), static_cast<uint8_t>(c.cell.row)};
        const Command command = press_command(c.place, press);
        const std::string where = std::to_string(int(c.place)) + " at " + std::to_string(c.cell.column) +
                                  "," + std::to_string(c.cell.row);
        EXPECT_EQ(command.has_key, c.has_key) << where;
        if (c.has_key) {
            EXPECT_EQ(command.key, c.key) << where;
        }
        EXPECT_EQ(command.square, c.square) << where;
    }
}

// The game-start menu: a press off every line does nothing, a line is its key.
TEST_P(PointerTest, MenuLinesStartTheGame) {
    press_when_asked({30, 24});           // the border under the board
    press_when_asked(square_cell(34));    // the board: no key acts on it here
    press_when_asked(menu_line_cell(0));  // C - Computer first
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(computer_first, 1);
    EXPECT_EQ(headless_keys_left(), 0u);

    press_when_asked(menu_line_cell(1));  // D - Set difficulty
    press_when_asked({71, 11});           // the prompt's dash: level 2's place
    press_when_asked({69, 11});           // its 1
    press_when_asked(menu_line_cell(3));  // P - Person first
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(game_level, 2);
    EXPECT_EQ(computer_first, 0);
    EXPECT_EQ(headless_keys_left(), 0u);
}

// A square pressed in the person's turn is the cursor put there and Enter:
// an illegal one answers as Enter does, a legal one is the move.
TEST_P(PointerTest, ASquarePressedIsTheMoveThere) {
    press_when_asked(square_cell(11));
    press_when_asked(square_cell(34));
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(run_turn));
    EXPECT_EQ(turn_move, 34);
    bool illegal = false;
    for (const Moment& moment : watcher.moments)
        illegal = illegal || moment.message == shown("     Illegal move      ");
    EXPECT_TRUE(illegal);
    ASSERT_EQ(headless_tones().size(), 1u);
    EXPECT_EQ(headless_tones()[0].hertz, ILLEGAL_CUE_HERTZ);
    if (text_mode == 1) {
        EXPECT_EQ(text_char_at(square_cell(34).column, square_cell(34).row), 176);  // drawn
    }
}

// The in-game menu's lines, and "Press key to continue" ended by a press
// anywhere, which is used up there.
TEST_P(PointerTest, InGameMenuLinesAndAPressForAnyKey) {
    press_when_asked(menu_line_cell(2));  // P - Possible moves
    press_when_asked({2, 2});             // anywhere: the frames go
    press_when_asked(menu_line_cell(3));  // Q - Quit game
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run(run_turn));
    EXPECT_EQ(quit_flag, 1);
    EXPECT_EQ(headless_keys_left(), 0u);
    bool framed = false;
    for (const Moment& moment : watcher.moments)
        framed =
            framed || (moment.message == shown(" Press key to continue ") && moment.frames == "34 43 56 65");
    if (text_mode == 1) {
        EXPECT_TRUE(framed);
    }
    EXPECT_EQ(watcher.pauses().back(), pause(3000, "        Coward!!       "));
}

// The set-up editor: a square takes the cursor, the menu's lines are B, W,
// Space and Enter.
TEST_P(PointerTest, SetUpByPresses) {
    press_when_asked(menu_line_cell(5));  // S - Set up board
    press_when_asked(square_cell(11));
    press_when_asked(menu_line_cell(0));  // B - Black piece
    press_when_asked(square_cell(44));
    press_when_asked(menu_line_cell(2));  // Space - Blank space
    press_when_asked(menu_line_cell(5));  // an empty line: nothing
    press_when_asked(menu_line_cell(3));  // Enter - Done
    press_when_asked(menu_line_cell(3));  // P - Person first, back in the menu
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(game_board[11], BLACK);
    EXPECT_EQ(game_board[44], EMPTY);
    EXPECT_EQ(game_board[55], WHITE);
    EXPECT_EQ(computer_first, 0);
}

// The two-level mode: its prompts take the digits' places and "Q - Quit";
// in play "Q - Quit" ends the game, and "Game over" waits for any press.
TEST_P(PointerTest, TwoLevelsByPresses) {
    press_when_asked(menu_line_cell(6));  // T - Two levels
    press_when_asked(menu_line_cell(0));  // Q at the first prompt: back to the menu
    press_when_asked(menu_line_cell(6));
    press_when_asked({69, 11});  // first: level 1
    press_when_asked({69, 11});  // second: level 1
    // Arrives while the computer plays itself: the game stops after a search.
    headless_press(menu_line_cell(0).column, menu_line_cell(0).row, next_key_time + 1);
    press_when_asked({5, 3});             // "Game over": anywhere
    press_when_asked(menu_line_cell(3));  // P
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(computer_first, 0);
    EXPECT_EQ(headless_keys_left(), 0u);
    EXPECT_EQ(game_board[44], WHITE);  // the opening again
}

// "Press any key" at the title in graphics: a press anywhere starts the
// game, and is not taken on into the menu.
TEST_F(GameTest, APressEndsTheTitle) {
    headless_reset(MODE_TEXT_MONO);
    headless_set_time_limit(UINT64_MAX / 2);
    next_key_time = 0;
    press_when_asked({40, 20});
    EXPECT_FALSE(run_piece([] { program_main(); }));  // stops in the game-start menu
    EXPECT_EQ(machine().mode, MODE_CGA_HIRES);
    EXPECT_EQ(message_line().substr(0, 23), "What do you want to do?");
    EXPECT_EQ(headless_keys_left(), 0u);
}
