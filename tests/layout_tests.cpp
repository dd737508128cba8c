// The game screen, the menus, the title screen and the cues on the headless
// PC: golden pictures of the screens, the panel fields covering what they
// replace, the title's timing and key handling, and the beeps.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/board.h"
#include "platform/emulated/headless_host.h"
#include "platform/emulated/machine.h"
#include "platform/pc/scan_codes.h"
#include "screen/layout.h"
#include "screen/sound.h"
#include "screen/render.h"
#include "screen/title.h"
#include "screen/video.h"
#include "support/screen_fixture.h"
#include "support/golden.h"

namespace {

::testing::AssertionResult matches_golden_screen(const std::string& name, int16_t mode) {
    // Mode 1 is compared as characters and the other mode as an image, and the suffix keeps the
    // two references apart: "game_screen" becomes "game_screen_text" or "game_screen_graphics".
    if (mode == 1) return matches_golden(name + "_text", text_snapshot());
    return matches_golden_image(name + "_graphics");
}

// Reads along one row without trimming, so an expected string must have exactly this length,
// trailing spaces included. Bytes above 127 come through the cast unchanged and can be compared
// with escapes such as "\xB3".
std::string cells(int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(text_char_at(column + i, row));
    return text;
}

Board opening() {
    Board board;
    set_standard_opening(board);
    return board;
}

// ---- the game screen ----

TEST(GameScreen, FirstDrawingMatchesTheReference) {
    for (int16_t mode : BOTH_MODES) {
        SCOPED_TRACE(mode_name(mode));
        fresh_pc(mode);
        draw_game_screen(opening(), 2);
        EXPECT_TRUE(matches_golden_screen("game_screen", mode));
        // The cursor is checked in text mode only.
        if (mode == 1) {
            EXPECT_FALSE(cursor_visible());
        }
    }
}

TEST(GameScreen, DrawnAgainOverItselfOrAFinishedGameItLooksTheSame) {
    for (int16_t mode : BOTH_MODES) {
        SCOPED_TRACE(mode_name(mode));
        fresh_pc(mode);
        draw_game_screen(opening(), 2);
        const std::vector<std::string> first_text = text_snapshot();
        const std::vector<std::string> first_pixels = pixel_snapshot();

        // There is no fresh_pc here, so this drawing lands on top of the first one and must change
        // nothing.
        draw_game_screen(opening(), 2);
        EXPECT_EQ(text_snapshot(), first_text);
        EXPECT_EQ(pixel_snapshot(), first_pixels);

        // What a finished game leaves: a full board, its counts, the in-game
        // menu, the longest messages and a cursor frame moved about.
        Board full = opening();
        for (Square square = 11; square <= 88; ++square) {
            // Border entries inside the range keep their marker. Every other square gets a piece,
            // for example 11 black and 12 white, so no square is left empty.
            if (full[square] != BORDER) full[square] = square % 3 == 0 ? WHITE : BLACK;
        }
        redraw_board(full);
        show_options_menu();
        show_message(" You forfeit your move  ");
        show_message("        You win!        ");
        draw_square_frame(8, 8, 1);
        draw_square_frame(8, 8, 0);
        draw_square_frame(1, 1, 1);
        draw_square_frame(1, 1, 0);

        // Again without fresh_pc: the drawing itself has to remove everything left by the calls
        // above, in the text cells as well as in the pixels.
        draw_game_screen(opening(), 2);
        EXPECT_EQ(text_snapshot(), first_text);
        EXPECT_EQ(pixel_snapshot(), first_pixels);
    }
}

TEST(GameScreen, ShowsTheLevelAndTheNotice) {
    fresh_pc(1);
    draw_game_screen(opening(), 3);
    EXPECT_EQ(cells(60, 8, 12), "Level 3  : 2");
    EXPECT_EQ(cells(59, 3, 14), game_notice);
    // Reads one cell further on each side than the check above, columns 58 to 73, to prove that
    // the notice has a space at both ends.
    EXPECT_EQ(cells(58, 3, 16), std::string(" ") + game_notice + " ");
}

// ---- panel fields cover whatever they replace ----

TEST(Menus, EachMenuCoversTheOneBeforeIt) {
    // Columns 57..76 of rows 16..22 afterwards.
    const std::vector<std::string> start_menu = {
        "C - Computer first  ", "D - Set difficulty  ", "L - Load game       ", "P - Person first    ",
        "Q - Quit program    ", "S - Set up board    ", "T - Two levels      "};
    const std::vector<std::string> in_game_menu = {
        "D - Set difficulty  ", "H - Help            ", "P - Possible moves  ", "Q - Quit game       ",
        "R - Replay game     ", "S - Save game       ", "T - Take back move  "};
    // Four items followed by three blank rows: the seven-line start menu lies underneath, so its
    // last three lines have to be wiped too.
    const std::vector<std::string> set_up = {
        "B - Black piece     ", "W - White piece     ", "Space - Blank space ", "Enter - Done        ",
        "                    ", "                    ", "                    "};
    const std::string blank(20, ' ');
    const std::vector<std::string> two_levels = {
        "Q - Quit            ", blank, blank, blank, blank, blank, blank};
    struct Case {
        const char* name;
        // A null pointer means that no other menu comes between the first drawing and the rewrite.
        void (*before)();  // over the start menu as first drawn
        void (*rewrite)();
        // Only a reference, so the lists above must outlive the table of cases.
        const std::vector<std::string>& shown;
    };
    // The first drawing already shows the start menu, so rewriting that menu proves something only
    // after another menu has covered it. The other three go straight over it.
    const Case cases[] = {
        {"start menu after set-up", show_setup_menu, rewrite_start_menu_lines, start_menu},
        {"start menu after two levels", show_two_level_menu, rewrite_start_menu_lines, start_menu},
        {"in-game menu after the start menu", nullptr, show_options_menu, in_game_menu},
        {"set-up menu after the start menu", nullptr, show_setup_menu, set_up},
        {"two-level menu after the start menu", nullptr, show_two_level_menu, two_levels},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_pc(1);
        draw_game_screen(opening(), 2);
        if (c.before) c.before();
        c.rewrite();
        // All 20 columns are compared, so the tail of a longer old item left behind a shorter new
        // one fails the test.
        for (int i = 0; i < 7; ++i) EXPECT_EQ(cells(57, 16 + i, 20), c.shown[i]) << "row " << 16 + i;
        // The heading two rows above the items must be there whichever menu was written last.
        EXPECT_EQ(cells(60, 14, 13), "Options Menu:");
    }
}

TEST(Messages, GoOnTheMessageLineAndHideTheCursor) {
    fresh_pc(1);
    draw_game_screen(opening(), 2);
    show_message(" You forfeit your move  ");
    show_message("   What is your move?  ");
    // The 27 cells are 2 + 23 + 2, columns 52 to 78: the bar and a space on each side must survive
    // both messages, and nothing of the first message may remain.
    EXPECT_EQ(cells(52, 11, 27), std::string("\xB3 ") + "   What is your move?  " + " \xB3");
    EXPECT_FALSE(cursor_visible());
}

// ---- the title screen ----

void title_run() { show_title_screen(); }

// 18 pauses of 200 ms and two rests of 500 ms make 4600 ms for one full turn of the name in
// graphics mode.
constexpr uint64_t CYCLE_MS = 18 * 200 + 2 * 500;

TEST(Title, MatchesTheReferenceInBothModes) {
    for (int16_t mode : BOTH_MODES) {
        SCOPED_TRACE(mode_name(mode));
        fresh_pc(mode);
        // The title returns only after a key. In graphics mode that happens at the end of a cycle,
        // so the reference picture there shows the name upright again.
        headless_type(" ");
        ASSERT_EQ(headless_run(title_run).end, RunEnd::RETURNED);
        EXPECT_TRUE(matches_golden_screen("title_screen", mode));
    }
}

TEST(Title, TextModeEndsAtTheFirstKeyAndDiscardsEveryWaitingKey) {
    fresh_pc(1);
    headless_type("abc", 1234);
    ASSERT_EQ(headless_run(title_run).end, RunEnd::RETURNED);
    // The title ends at the very moment the keys arrive. The two further keys must be gone as
    // well, or the next screen would read them as its own input.
    EXPECT_EQ(headless_now_ms(), 1234u);
    EXPECT_EQ(headless_keys_left(), 0u);
    EXPECT_TRUE(headless_waits().empty());
}

// For example, a key at 4601 ms has just missed the look at 4600 ms, so the title runs on to 9200
// ms.
TEST(Title, GraphicsModeLooksForAKeyOnlyAtTheEndOfACycle) {
    struct Case {
        uint64_t key_at_ms;
        uint64_t ends_at_ms;
    };
    const Case cases[] = {
        {0, CYCLE_MS},                 // a key already waiting still sees a whole turn
        {100, CYCLE_MS},               // early in the first cycle
        {CYCLE_MS - 1, CYCLE_MS},      // just before its end
        {CYCLE_MS + 1, 2 * CYCLE_MS},  // just after: one more cycle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key_at_ms);
        fresh_pc(0);
        headless_type("xyz", c.key_at_ms);
        // An arrow key carries a scan code instead of a character, and the title must discard it
        // along with the letters.
        headless_extended_key(SCAN_UP, c.key_at_ms);
        ASSERT_EQ(headless_run(title_run).end, RunEnd::RETURNED);
        EXPECT_EQ(headless_now_ms(), c.ends_at_ms);
        EXPECT_EQ(headless_keys_left(), 0u);
    }
}

TEST(Title, ACyclePausesAfterEveryDrawingAndRestsTwice) {
    fresh_pc(0);
    headless_type(" ", 10);
    ASSERT_EQ(headless_run(title_run).end, RunEnd::RETURNED);
    // Builds nine pauses, a rest, nine pauses and a rest, 20 waits adding up to CYCLE_MS. The key
    // at 10 ms must not shorten any of them.
    std::vector<uint32_t> cycle(9, 200);
    cycle.push_back(500);
    cycle.insert(cycle.end(), 9, 200);
    cycle.push_back(500);
    EXPECT_EQ(headless_waits(), cycle);
}

int frame_pixel(int frame, int line, int x) {
    return (title_frames[frame][10 * line + x / 8] >> (7 - x % 8)) & 1;
}

// The name at x = 272 .. 351, y = 74 .. 81 shows frame 0 with its lines from
// top to bottom, or from bottom to top when mirrored.
::testing::AssertionResult name_shows_frame_0(bool mirrored) {
    for (int line = 0; line < 8; ++line) {
        const int source = mirrored ? 7 - line : line;
        for (int x = 0; x < 80; ++x) {
            if (pixel_at(272 + x, 74 + line) != frame_pixel(0, source, x)) {
                return ::testing::AssertionFailure() << "screen line " << 74 + line << " x " << 272 + x;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(Title, TheNameTurnsUpsideDownAndBack) {
    // Halfway through a cycle the name rests mirrored, at its end upright.
    fresh_pc(0);
    // The nine pauses end at 1800 ms and the rest lasts until 2300 ms, so 1801 ms stops the run
    // inside the rest. No key is typed, hence the expected OUT_OF_TIME.
    headless_set_time_limit(9 * 200 + 1);
    ASSERT_EQ(headless_run(title_run).end, RunEnd::OUT_OF_TIME);
    EXPECT_TRUE(name_shows_frame_0(true));

    // Starts over, because this run needs the full 4600 ms and must not be held to the limit set
    // above.
    fresh_pc(0);
    headless_type(" ");
    ASSERT_EQ(headless_run(title_run).end, RunEnd::RETURNED);
    EXPECT_TRUE(name_shows_frame_0(false));
}

TEST(TitleFrames, TheWordAndItsSquashedAndEdgeOnForms) {
    auto line_blank = [](int frame, int line) {
        for (int b = 0; b < 10; ++b) {
            if (title_frames[frame][10 * line + b] != 0) return false;
        }
        return true;
    };
    // Frame 0: the word fills all 8 lines and 74 of the 80 pixel columns.
    for (int line = 0; line < 8; ++line) EXPECT_FALSE(line_blank(0, line)) << line;
    // Starts outside the frame, so a frame without any lit pixel would give -1 and fail.
    int rightmost = -1;
    for (int line = 0; line < 8; ++line)
        for (int x = 0; x < 80; ++x)
            if (frame_pixel(0, line, x)) rightmost = std::max(rightmost, x);
    EXPECT_EQ(rightmost, 73);
    int leftmost = 80;
    for (int line = 0; line < 8; ++line)
        for (int x = 0; x < 80; ++x)
            if (frame_pixel(0, line, x)) leftmost = std::min(leftmost, x);
    EXPECT_EQ(leftmost, 0);

    // Frames 1 to 4 keep their word on these lines only.
    const std::vector<int> used[] = {{}, {1, 2, 3, 4, 5, 6}, {2, 3, 4, 5}, {3, 4}, {4, 5}};
    for (int frame = 1; frame <= 4; ++frame) {
        for (int line = 0; line < 8; ++line) {
            const bool in_use = std::find(used[frame].begin(), used[frame].end(), line) != used[frame].end();
            // Checks both directions: a listed line must hold at least one lit pixel, and every
            // other line must be empty. The empty first entry of the table lets the frame number
            // serve as the index.
            EXPECT_EQ(line_blank(frame, line), !in_use) << "frame " << frame << " line " << line;
        }
    }
    // Squashed, the word keeps its top and bottom strokes; edge-on they merge.
    const int outermost[][2] = {{1, 6}, {2, 5}, {3, 4}};
    for (int frame = 1; frame <= 3; ++frame) {
        for (int b = 0; b < 10; ++b) {
            EXPECT_EQ(title_frames[frame][10 * outermost[frame - 1][0] + b], title_frames[0][b]);
            EXPECT_EQ(title_frames[frame][10 * outermost[frame - 1][1] + b], title_frames[0][70 + b]);
        }
    }
    for (int line : {4, 5}) {
        for (int b = 0; b < 10; ++b) {
            // Both lines hold the top and bottom strokes laid over each other, so they are
            // identical.
            EXPECT_EQ(title_frames[4][10 * line + b], title_frames[0][b] | title_frames[0][70 + b]);
        }
    }
}

// ---- sound cues ----

TEST(Cues, SoundOnlyWithSoundOnButWaitTheSameEitherWay) {
    struct Case {
        int16_t hertz, ms;
    };
    for (const Case& cue : {Case{440, 80}, Case{100, 300}}) {
        for (int16_t sound : {int16_t{1}, int16_t{0}}) {
            SCOPED_TRACE(::testing::Message() << cue.hertz << " Hz, sound " << sound);
            fresh_pc(1);
            sound_on = sound;
            sound_cue(cue.hertz, cue.ms);
            EXPECT_EQ(headless_now_ms(), static_cast<uint64_t>(cue.ms));
            // The cue must be one single wait of its full length, with sound or without, so that
            // switching sound off does not change the pace of the game.
            EXPECT_EQ(headless_waits(), std::vector<uint32_t>{static_cast<uint32_t>(cue.ms)});
            // The speaker must be silent again when the cue returns.
            EXPECT_EQ(machine().speaker_hertz, 0);
            if (sound == 1) {
                // An assertion that stops the test here, since the checks below index the first
                // tone.
                ASSERT_EQ(headless_tones().size(), 1u);
                EXPECT_EQ(headless_tones()[0].hertz, cue.hertz);
                EXPECT_EQ(headless_tones()[0].start_ms, 0u);
                EXPECT_EQ(headless_tones()[0].duration_ms, static_cast<uint64_t>(cue.ms));
            } else {
                EXPECT_TRUE(headless_tones().empty());
            }
        }
    }
}

}  // namespace
