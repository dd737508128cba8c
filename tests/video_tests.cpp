// The video layer on the headless PC: where text lands, the hidden cursor in
// text mode, line ends, reading cells back and the video modes.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "platform/emulated/font8x8.h"
#include "platform/emulated/headless_host.h"
#include "platform/emulated/machine.h"
#include "screen/video.h"
#include "support/screen_fixture.h"

namespace {

// Checks text output, cell reading and mode changes by calling the video layer and then looking at
// the headless PC's cells, cursor, pixels and mode. Tests that use the screen start with fresh_pc,
// because the machine and the mode settings are shared state. Text positions count from 1, while
// the machine's cursor fields count from 0. This helper collects a run of cells from one row; the
// cast to char lets codes above 127 compare equal to literals such as "\xFA".
std::string text_at(int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(text_char_at(column + i, row));
    return text;
}

TEST(TextOutput, EveryTextOperationHidesTheCursorInTextMode) {
    struct Case {
        const char* name;
        void (*write)();
        int column, row;
        const char* shown;
    };
    const Case cases[] = {
        {"print_text",
         [] {
             set_cursor(70, 7);
             print_text("%2d\n", 7);
         },
         70, 7, " 7"},
        {"put_line",
         [] {
             set_cursor(54, 11);
             put_line("Game over");
         },
         54, 11, "Game over"},
        {"put_char",
         [] {
             set_cursor(9, 6);
             put_char(250);
         },
         9, 6, "\xFA"},
        {"put_char_at", [] { put_char_at(80, 24, 217); }, 80, 24, "\xD9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own reset, or a cursor hidden by the case before would let this one
        // pass without hiding anything.
        fresh_pc(1);
        c.write();
        EXPECT_EQ(text_at(c.column, c.row, static_cast<int>(strlen(c.shown))), c.shown);
        EXPECT_FALSE(cursor_visible());
        // 255 lies outside the 80 x 25 screen in both directions, so the cursor is parked off
        // screen as well as reported hidden.
        EXPECT_EQ(machine().cursor_column, 255);
        EXPECT_EQ(machine().cursor_row, 255);
    }
}

TEST(TextOutput, PlainConsoleOutputAndGraphicsModeLeaveTheCursorWhereTheTextEnds) {
    fresh_pc(1);
    set_cursor(36, 11);
    console_print("Quorvel");
    EXPECT_TRUE(cursor_visible());
    EXPECT_EQ(machine().cursor_column, 42);  // column 43, 0-based
    EXPECT_EQ(machine().cursor_row, 10);

    fresh_pc(0);
    set_cursor(54, 11);
    put_line("Game over");
    // put_line ends the line even in graphics mode: from row 11 the cursor goes to the first
    // column of row 12, which is 0 and 11 counted from 0.
    EXPECT_EQ(machine().cursor_column, 0);
    EXPECT_EQ(machine().cursor_row, 11);
}

TEST(TextOutput, ALineEndInAFormatReturnsToColumnOne) {
    fresh_pc(1);
    set_cursor(27, 8);
    // Starting on row 8, the first line end leads to row 9 and the two together to row 11, leaving
    // row 10 empty; the spaces before "next" show that it starts in column 1.
    console_print("presents:\n   next\n\nlast");
    EXPECT_EQ(text_at(27, 8, 9), "presents:");
    EXPECT_EQ(text_at(1, 9, 7), "   next");
    EXPECT_EQ(text_at(1, 11, 4), "last");
}

TEST(TextOutput, LongFormattedTextIsCutNotOverrun) {
    fresh_pc(1);
    std::string wide(400, 'x');
    set_cursor(1, 1);
    print_text("%s", wide.c_str());
    // The game's longest line is far shorter; 255 characters get through.
    EXPECT_EQ(text_char_at(80, 3), 'x');
    // 255 characters from the top left fill three rows of 80 and 15 cells of the fourth, so column
    // 15 holds the last x and column 16 is still blank.
    EXPECT_EQ(text_char_at(15, 4), 'x');
    EXPECT_EQ(text_char_at(16, 4), ' ');
}

TEST(Cells, ReadingBackGivesTheCharacterShown) {
    fresh_pc(1);
    EXPECT_EQ(read_char_at(1, 1), 32);
    put_char_at(1, 1, 'Q');
    put_char_at(40, 12, 196);
    EXPECT_EQ(read_char_at(1, 1), 'Q');
    EXPECT_EQ(read_char_at(40, 12), 196);
    // The neighbouring cell is still a space, so writing a character changes just its own cell.
    EXPECT_EQ(read_char_at(41, 12), 32);
}

TEST(Cells, EveryGlyphReadsBackAsItsOwnCodeAndAnyOtherDrawingAsNone) {
    for (int code = FONT_FIRST; code <= FONT_LAST; ++code)
        EXPECT_EQ(font_match(font_glyph(static_cast<uint8_t>(code))), code) << code;
    uint8_t lines[8];
    std::memcpy(lines, font_glyph('Q'), sizeof lines);
    // Flipping a single pixel is enough to spoil the match, so only an exact drawing is
    // recognised.
    lines[3] ^= 0x01;
    EXPECT_EQ(font_match(lines), 0);
    EXPECT_EQ(font_match(font_glyph(0)), 0);  // the box drawn for a code without a glyph
}

TEST(VideoMode, TextModeReentersTheStartModeAndGraphicsUsesMode6) {
    fresh_pc(1, MODE_TEXT_MONO);
    put_char_at(5, 5, 'x');
    // Setting the mode a second time must clear the x written above as well as keep the mono mode.
    set_video_mode();
    EXPECT_EQ(get_video_mode(), MODE_TEXT_MONO);
    EXPECT_EQ(text_char_at(5, 5), ' ');

    fresh_pc(0, MODE_TEXT_MONO);
    EXPECT_EQ(get_video_mode(), MODE_CGA_HIRES);
    // The last pixel of the 640 x 200 screen, where a wrong row or bit offset would show.
    plot_pixel(639, 199, 1);
    EXPECT_EQ(pixel_at(639, 199), 1);
    plot_pixel(639, 199, 0);
    EXPECT_EQ(pixel_at(639, 199), 0);
    // Goes back to the mode that fresh_pc saved before switching to graphics, here the mono one.
    restore_video_mode();
    EXPECT_EQ(get_video_mode(), MODE_TEXT_MONO);
}

}  // namespace
