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

// A point of the pointer's 640 x 200 space.
struct Point {
    int x;
    int y;
};

// The middle of a text cell (1-based).
constexpr Point cell(int column, int row) { return {8 * column - 4, 8 * row - 4}; }

// The middle of a board square as the display draws it.
Point square_point(Square square) {
    const int column = square_column(square), row = square_row(square);
    if (text_mode == 1) return cell(4 * column + 5, 2 * row + 4);
    return {48 * column - 8, 20 * row + 10};
}

constexpr int MENU_ROW_FIRST = 16;  // the menus' first line
constexpr Point menu_line(int line) { return cell(60, MENU_ROW_FIRST + line); }

PointerPress press_at(Point point) { return {static_cast<int16_t>(point.x), static_cast<int16_t>(point.y)}; }
Square square_under(Point point) { return square_at_point(press_at(point).x, press_at(point).y); }

void press_when_asked(Point point) {
    if (next_key_time < headless_now_ms()) next_key_time = headless_now_ms();
    next_key_time += KEY_GAP_MS;
    headless_press(point.x, point.y, next_key_time);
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
        const Point point = square_point(square);
        EXPECT_EQ(square_under(point), square) << square;
    }
    for (const Point off : {cell(1, 1), cell(2, 12), cell(52, 12), cell(20, 24), cell(60, 12)})
        EXPECT_EQ(square_under(off), 0) << off.x << "," << off.y;
}

// In graphics a press takes the square drawn under its pixel, up to the
// lines between squares (a line goes to the square right of or below it),
// wherever the 8 x 8 cells fall: a square is 20 lines high, two and a half
// cells, so the cell under the lowest lines of rows 2, 4, 6 and 8 is
// mostly the next row's or off the board.
TEST_F(GameTest, InGraphicsAPressTakesTheSquareDrawnUnderIt) {
    reset_game_state({.text_mode = 0, .sound_on = 1, .video_mode = MODE_TEXT_COLOUR});
    struct Case {
        Point point;
        Square square;
    };
    const Case cases[] = {
        {{184, 59}, 24},   // a line above row 2's bottom edge
        {{184, 60}, 34},   // the edge itself is row 3's top
        {{184, 139}, 64},  // a line above row 6's bottom edge
        {{184, 179}, 84},  // a line above the board's bottom edge
        {{184, 180}, 0},   // that edge
        {{184, 20}, 14},   // the board's top edge
        {{184, 19}, 0},    // above it
        {{16, 100}, 51},   // the board's left edge
        {{15, 100}, 0},    // left of it
        {{63, 100}, 51},   // a line left of column 2
        {{64, 100}, 52},   // column 2's left edge
        {{399, 100}, 58},  // the board's right edge
        {{400, 100}, 0},   // right of it
    };
    for (const Case& c : cases) {
        const Command command = press_command(PressPlace::PERSON_TURN, press_at(c.point));
        EXPECT_EQ(command.square, c.square) << c.point.x << "," << c.point.y;
    }
}

// In text mode the board is made of cells, so every point of a cell is
// the same square, and a cell on a line between squares goes to the square
// right of or below it, as in graphics.
TEST_F(GameTest, InTextModeAPressTakesTheSquareOfItsCell) {
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            const Point middle = cell(column, row);
            const Square square = square_under(middle);
            for (const Point corner : {Point{middle.x - 4, middle.y - 4}, Point{middle.x + 3, middle.y + 3}})
                ASSERT_EQ(square_under(corner), square) << column << "," << row;
        }
    }
    struct Case {
        Point point;
        Square square;
    };
    // Square 24's cells: columns 19 to 22, rows 7 and 8.
    const Case cases[] = {
        {cell(19, 7), 24}, {cell(22, 8), 24}, {cell(23, 8), 25},
        {cell(22, 9), 34}, {cell(6, 14), 0},  {cell(7, 14), 51},
    };
    for (const Case& c : cases) EXPECT_EQ(square_under(c.point), c.square) << c.point.x << "," << c.point.y;
}

// What a press stands for at each wait: a menu line's key, a square, a
// prompt digit, and nothing where no key could act.
TEST_P(PointerTest, APressMeansTheKeyOfWhatItIsOn) {
    constexpr Command NOTHING = {CommandKind::NOTHING, 0, 0};
    const auto key = [](uint8_t byte) { return Command{CommandKind::KEY, byte, 0}; };
    const auto square = [](Square pressed) { return Command{CommandKind::SQUARE, 0, pressed}; };
    struct Case {
        PressPlace place;
        Point point;
        Command command;
    };
    const Point square_34 = square_point(34);
    const Case cases[] = {
        {PressPlace::START_MENU, menu_line(0), key('C')},
        {PressPlace::START_MENU, cell(55, 19), key('P')},  // the box's inside, left of the text
        {PressPlace::START_MENU, cell(76, 22), key('T')},
        {PressPlace::START_MENU, cell(77, 19), NOTHING},  // on the box
        {PressPlace::START_MENU, cell(60, 14), NOTHING},  // the heading
        {PressPlace::START_MENU, square_34, NOTHING},
        {PressPlace::PERSON_TURN, square_34, square(34)},
        {PressPlace::PERSON_TURN, menu_line(1), key('H')},
        {PressPlace::PERSON_TURN, menu_line(6), key('T')},
        {PressPlace::PERSON_TURN, cell(60, 7), NOTHING},  // the score
        {PressPlace::SETUP, square_34, square(34)},
        {PressPlace::SETUP, menu_line(2), key(KEY_SPACE)},
        {PressPlace::SETUP, menu_line(3), key(KEY_ENTER)},
        {PressPlace::SETUP, menu_line(4), NOTHING},  // an empty line
        {PressPlace::LEVEL_PROMPT, cell(71, 10), NOTHING},
        {PressPlace::LEVEL_PROMPT, menu_line(0), NOTHING},  // the menu waits
        {PressPlace::LEVEL_PROMPT, square_34, NOTHING},
        {PressPlace::TWO_LEVEL_PROMPT, cell(73, 11), key('3')},
        {PressPlace::TWO_LEVEL_PROMPT, menu_line(0), key('Q')},
        {PressPlace::TWO_LEVEL_PROMPT, menu_line(1), NOTHING},
        {PressPlace::TWO_LEVEL_PLAY, menu_line(0), key('Q')},
        {PressPlace::TWO_LEVEL_PLAY, cell(71, 11), NOTHING},
    };
    for (const Case& c : cases) {
        const Command command = press_command(c.place, press_at(c.point));
        const std::string where = std::to_string(int(c.place)) + " at " + std::to_string(c.point.x) + "," +
                                  std::to_string(c.point.y);
        ASSERT_EQ(command.kind, c.command.kind) << where;
        if (c.command.kind == CommandKind::KEY) {
            EXPECT_EQ(command.key, c.command.key) << where;
        }
        if (c.command.kind == CommandKind::SQUARE) {
            EXPECT_EQ(command.square, c.command.square) << where;
        }
    }
}

// Each menu's lines answer to the keys they show, read off the screen: the
// first letter, or Space and Enter; a blank line to nothing.
TEST_P(PointerTest, EachMenuLineIsTheKeyItShows) {
    struct Shown {
        void (*draw)();
        PressPlace place;
    };
    const Shown menus[] = {
        {rewrite_start_menu_lines, PressPlace::START_MENU},
        {show_options_menu, PressPlace::PERSON_TURN},
        {show_setup_menu, PressPlace::SETUP},
        {show_two_level_menu, PressPlace::TWO_LEVEL_PLAY},
    };
    for (const Shown& menu : menus) {
        draw_game_screen(game_board, game_level);
        menu.draw();
        for (int line = 0; line < 7; ++line) {
            const std::string text = screen_text(57, MENU_ROW_FIRST + line, 5);
            const Command command = press_command(menu.place, press_at(menu_line(line)));
            const std::string where = std::to_string(int(menu.place)) + " line " + std::to_string(line);
            if (text == "     ") {
                EXPECT_EQ(command.kind, CommandKind::NOTHING) << where;
                continue;
            }
            ASSERT_EQ(command.kind, CommandKind::KEY) << where;
            const uint8_t shown_key = text == "Space" ? ' ' : text == "Enter" ? '\r' : uint8_t(text[0]);
            EXPECT_EQ(command.key, shown_key) << where << ": " << text;
        }
    }
}

// The level prompt's digits, read off the screen: its "1" and "3" are
// those levels, the dash and the blanks between them level 2, and nothing
// else on the message line is a level.
TEST_P(PointerTest, TheLevelPromptIsItsDigitsAndWhatStandsBetweenThem) {
    show_level_prompt(3);
    int one = 0, three = 0;
    for (int column = 1; column <= 80; ++column) {
        if (text_char_at(column, 11) == '1') one = column;
        if (text_char_at(column, 11) == '3') three = column;
    }
    ASSERT_TRUE(one > 0 && three > one);
    for (int column = 1; column <= 80; ++column) {
        const Command command = press_command(PressPlace::LEVEL_PROMPT, press_at(cell(column, 11)));
        const uint8_t expected = column == one                    ? '1'
                                 : column == three                ? '3'
                                 : column > one && column < three ? '2'
                                                                  : 0;
        if (expected == 0) {
            EXPECT_EQ(command.kind, CommandKind::NOTHING) << column;
        } else {
            EXPECT_EQ(command.kind, CommandKind::KEY) << column;
            EXPECT_EQ(command.key, expected) << column;
        }
    }
}

// The game-start menu: a press off every line does nothing, a line is its key.
TEST_P(PointerTest, MenuLinesStartTheGame) {
    press_when_asked(cell(30, 24));      // the border under the board
    press_when_asked(square_point(34));  // the board: no key acts on it here
    press_when_asked(menu_line(0));      // C - Computer first
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(computer_first, 1);
    EXPECT_EQ(headless_keys_left(), 0u);

    press_when_asked(menu_line(1));  // D - Set difficulty
    press_when_asked(cell(71, 11));  // the prompt's dash: level 2's place
    press_when_asked(cell(69, 11));  // its 1
    press_when_asked(menu_line(3));  // P - Person first
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(game_level, 2);
    EXPECT_EQ(computer_first, 0);
    EXPECT_EQ(headless_keys_left(), 0u);
}

// A square pressed in the person's turn is the cursor put there and Enter:
// an illegal one answers as Enter does, a legal one is the move.
TEST_P(PointerTest, ASquarePressedIsTheMoveThere) {
    press_when_asked(square_point(11));
    press_when_asked(square_point(34));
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
        EXPECT_EQ(text_char_at(4 * 4 + 5, 2 * 3 + 4), 176);  // drawn
    }
}

// The in-game menu's lines, and "Press key to continue" ended by a press
// anywhere, which is used up there.
TEST_P(PointerTest, InGameMenuLinesAndAPressForAnyKey) {
    press_when_asked(menu_line(2));  // P - Possible moves
    press_when_asked(cell(2, 2));    // anywhere: the frames go
    press_when_asked(menu_line(3));  // Q - Quit game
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
    press_when_asked(menu_line(5));  // S - Set up board
    press_when_asked(square_point(11));
    press_when_asked(menu_line(0));  // B - Black piece
    press_when_asked(square_point(44));
    press_when_asked(menu_line(2));  // Space - Blank space
    press_when_asked(menu_line(5));  // an empty line: nothing
    press_when_asked(menu_line(3));  // Enter - Done
    press_when_asked(menu_line(3));  // P - Person first, back in the menu
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(game_board[11], BLACK);
    EXPECT_EQ(game_board[44], EMPTY);
    EXPECT_EQ(game_board[55], WHITE);
    EXPECT_EQ(computer_first, 0);
}

// The two-level mode: its prompts take the digits' places and "Q - Quit";
// in play "Q - Quit" ends the game, and "Game over" waits for any press.
TEST_P(PointerTest, TwoLevelsByPresses) {
    press_when_asked(menu_line(6));  // T - Two levels
    press_when_asked(menu_line(0));  // Q at the first prompt: back to the menu
    press_when_asked(menu_line(6));
    press_when_asked(cell(69, 11));  // first: level 1
    press_when_asked(cell(69, 11));  // second: level 1
    // Arrives while the computer plays itself: the game stops after a search.
    headless_press(menu_line(0).x, menu_line(0).y, next_key_time + 1);
    press_when_asked(cell(5, 3));    // "Game over": anywhere
    press_when_asked(menu_line(3));  // P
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
    press_when_asked(cell(40, 20));
    EXPECT_FALSE(run_piece([] { program_main(); }));  // stops in the game-start menu
    EXPECT_EQ(machine().mode, MODE_CGA_HIRES);
    EXPECT_EQ(message_line().substr(0, 23), "What do you want to do?");
    EXPECT_EQ(headless_keys_left(), 0u);
}
