// Board drawing on the headless PC: box corners joining in text mode, the
// pixels of frames, tiles and the outline in graphics mode, and the board
// with its counts.
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/board.h"
#include "platform/emulated/headless_host.h"
#include "platform/emulated/machine.h"
#include "screen/layout.h"
#include "screen/render.h"
#include "screen/video.h"
#include "support/screen_fixture.h"

namespace {

// Characters from..to (1-based, inclusive) of a text row, as UTF-8.
std::string row_text(int row, int from, int to) {
    // Rows count from 1, the snapshot's lines from 0.
    const std::string line = text_snapshot()[row - 1];
    std::string out;
    int column = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // UTF-8 continuation bytes have 10 as their top two bits and do not start a new column. A
        // line character of three bytes therefore counts once, and all its bytes share one column
        // and are kept or dropped together.
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
        if (column >= from && column <= to) out += line[i];
    }
    return out;
}

// All four bounds count from 1 and are inclusive, so 7..19 by 5..11 gives seven strings of
// thirteen characters.
std::vector<std::string> block_text(int left, int top, int right, int bottom) {
    std::vector<std::string> rows;
    for (int row = top; row <= bottom; ++row) rows.push_back(row_text(row, left, right));
    return rows;
}

// ---- text mode: corners that join ----

TEST(TextBoxes, ARunOfSquareFramesSharesItsEdges) {
    // Mode 1 is the text screen and mode 0 the graphics screen.
    fresh_pc(1);
    // In text, the frame of a square spans columns 4 * column + 3 to 4 * column + 7 and rows 2 *
    // row + 3 to 2 * row + 5. The right edge of one is the left edge of the next, so eight frames
    // on row 3 fill columns 7..39 of rows 9..11.
    for (int16_t column = 1; column <= 8; ++column) draw_square_frame(column, 3, 1);
    EXPECT_EQ(row_text(9, 7, 39), "┌───┬───┬───┬───┬───┬───┬───┬───┐");
    EXPECT_EQ(row_text(10, 7, 39), "│   │   │   │   │   │   │   │   │");
    EXPECT_EQ(row_text(11, 7, 39), "└───┴───┴───┴───┴───┴───┴───┴───┘");
}

TEST(TextBoxes, ABlockOfFramesJoinsInEveryDirectionAndRedrawsTheSame) {
    const std::vector<std::string> block = {
        "┌───┬───┬───┐", "│   │   │   │", "├───┼───┼───┤", "│   │   │   │",
        "├───┼───┼───┤", "│   │   │   │", "└───┴───┴───┘",
    };
    fresh_pc(1);
    // The second pass draws over finished joints, which must stay as they are: joining adds to
    // what is there and never falls back to a plain corner.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        for (int16_t row = 1; row <= 3; ++row)
            for (int16_t column = 1; column <= 3; ++column) draw_square_frame(column, row, 1);
        EXPECT_EQ(block_text(7, 5, 19, 11), block);
    }
}

TEST(TextBoxes, ScatteredFramesJoinWhereverTheyMeet) {
    // The possible moves can be any set of squares, drawn in ascending order.
    fresh_pc(1);
    // A square is ten times its row plus its column, so 42 is row 4, column 2. Squares 22 and 33
    // meet only at a corner, where the two frames must form a full cross.
    for (Square square : std::initializer_list<Square>{11, 12, 22, 33, 42})
        draw_square_frame(square % 10, square / 10, 1);
    const std::vector<std::string> picture = {
        "┌───┬───┐    ", "│   │   │    ", "└───┼───┤    ", "    │   │    ", "    └───┼───┐",
        "        │   │", "    ┌───┼───┘", "    │   │    ", "    └───┘    ",
    };
    EXPECT_EQ(block_text(7, 5, 19, 13), picture);
}

TEST(TextBoxes, PanelBoxesHangFromTheLinesAboveThem) {
    fresh_pc(1);
    // The order matters, because each later box joins the lines already on the screen.
    draw_box(1, 1, 80, 24, 1);
    draw_box(54, 1, 77, 4, 1);
    draw_box(58, 4, 73, 9, 1);
    draw_box(52, 10, 78, 12, 1);
    draw_box(54, 13, 77, 23, 1);
    struct Joint {
        int column, row;
        uint8_t code;
    };
    // The codes are those of the PC character set: 218, 191, 192 and 217 are the four corners, and
    // 194 is a line with a branch downwards. It appears where the top corners of a box fall on a
    // line already drawn, as at (54, 1) and (58, 4).
    const Joint joints[] = {
        {1, 1, 218},   {80, 1, 191},  {1, 24, 192},  {80, 24, 217},  // the border
        {54, 1, 194},  {77, 1, 194},  {54, 4, 192},  {77, 4, 217},   // title box
        {58, 4, 194},  {73, 4, 194},  {58, 9, 192},  {73, 9, 217},   // score box
        {52, 10, 218}, {78, 10, 191}, {52, 12, 192}, {78, 12, 217},  // message box
        {54, 13, 218}, {77, 13, 191}, {54, 23, 192}, {77, 23, 217},  // menu box
    };
    for (const Joint& joint : joints) {
        EXPECT_EQ(text_char_at(joint.column, joint.row), joint.code)
            << "at (" << joint.column << ", " << joint.row << ")";
    }
    EXPECT_EQ(text_char_at(65, 1), 196);  // the border runs on under the title box
    EXPECT_EQ(text_char_at(80, 12), 179);
    EXPECT_EQ(row_text(25, 1, 80), std::string(80, ' '));  // nothing scrolled
}

TEST(Boxes, ErasingFramesLeavesOnlyBlankWhereTheyWere) {
    for (int16_t mode : BOTH_MODES) {
        SCOPED_TRACE(mode == 1 ? "text" : "graphics");
        fresh_pc(mode);
        // The empty screen is recorded in both forms, so a leftover character or pixel shows up
        // whichever mode is on.
        const std::vector<std::string> blank_text = text_snapshot();
        const std::vector<std::string> blank_pixels = pixel_snapshot();

        draw_square_frame(4, 4, 1);
        draw_square_frame(4, 4, 0);
        EXPECT_EQ(text_snapshot(), blank_text);
        EXPECT_EQ(pixel_snapshot(), blank_pixels);

        // A group is erased whole, shared edges and joints included.
        const Square group[] = {33, 34, 44, 45, 56};
        for (Square square : group) draw_square_frame(square % 10, square / 10, 1);
        // An erase may take away an edge that a neighbour still uses. Only after the last erase
        // does the screen have to be blank.
        for (Square square : group) draw_square_frame(square % 10, square / 10, 0);
        EXPECT_EQ(text_snapshot(), blank_text);
        EXPECT_EQ(pixel_snapshot(), blank_pixels);
    }
}

// ---- graphics mode: pixels ----

using PixelRule = std::function<bool(int x, int y)>;

// Square 11 gives lines at y 20 and 40 from x 16 to 64, and bands at x 15..17 and 63..65. The
// right edge of one square is the left edge of the next, so neighbours share a band.
bool on_square_frame(int column, int row, int x, int y) {
    const int x0 = 48 * column - 32, x1 = x0 + 48, y0 = 20 * row, y1 = y0 + 20;
    const bool line = (y == y0 || y == y1) && x >= x0 && x <= x1;
    const bool band = y >= y0 && y <= y1 && (std::abs(x - x0) <= 1 || std::abs(x - x1) <= 1);
    return line || band;
}

// The outline lies one pixel outside the outermost frames. Their bands reach from x 15 to 401 and
// their lines from y 20 to 180, while the outline's bands end at 14 and begin at 402, and its
// lines are at 19 and 181.
bool on_outline(int x, int y) {
    const bool line = (y == 19 || y == 181) && x >= 13 && x <= 403;
    const bool band = y >= 19 && y <= 181 && ((x >= 12 && x <= 14) || (x >= 402 && x <= 404));
    return line || band;
}

// A tile is 48 by 20 pixels: square 11 covers x 16..63 and y 20..39. It takes in its frame's top
// line, two pixels of the left band and one of the right band, but not the bottom line.
bool inside_tile(Square square, int x, int y) {
    const int column = square % 10, row = square / 10;
    return x >= 48 * column - 32 && x <= 48 * column + 15 && y >= 20 * row && y <= 20 * row + 19;
}

int tile_pixel(int value, Square square, int x, int y) {
    // The point must lie inside the tile, or the index below leaves its bitmap. For square 12 and
    // point (74, 25), dx is 10 and dy is 5, which selects byte 6 * 5 + 1 = 31 and bit 7 - 2 = 5.
    const int dx = x - (48 * (square % 10) - 32), dy = y - 20 * (square / 10);
    // The tile keeps its lines in order, six bytes a line.
    return (cell_bitmaps[value][6 * dy + dx / 8] >> (7 - dx % 8)) & 1;
}

// Every pixel of the screen against a rule; reports the first few misses.
::testing::AssertionResult screen_is(const PixelRule& rule) {
    int misses = 0;
    std::string where;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (pixel_at(x, y) == static_cast<int>(rule(x, y))) continue;
            // Every miss is counted, but only the first five are listed, so a wholly wrong screen
            // still gives a short message.
            if (++misses <= 5) where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    if (misses == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << misses << " pixels differ, first at" << where;
}

TEST(GraphicsFrames, AFrameIsTwoLinesAndTwoThreePixelBands) {
    // The four corner squares and one in the middle.
    for (Square square : std::initializer_list<Square>{11, 18, 45, 81, 88}) {
        SCOPED_TRACE(square);
        fresh_pc(0);
        const int column = square % 10, row = square / 10;
        draw_square_frame(static_cast<int16_t>(column), static_cast<int16_t>(row), 1);
        EXPECT_TRUE(screen_is([&](int x, int y) { return on_square_frame(column, row, x, y); }));
    }
}

TEST(GraphicsFrames, BoxesRunThroughTheMiddleOfTheirEdgeCells) {
    fresh_pc(0);
    draw_box(52, 10, 78, 12, 1);
    // Text rows 10 and 12 begin at y 72 and 88, and the lines run four pixels lower, at 76 and 92.
    // The bands take the first three pixels of columns 52 and 78, which begin at x 408 and 616.
    EXPECT_TRUE(screen_is([](int x, int y) {
        const bool line = (y == 76 || y == 92) && x >= 410 && x <= 618;
        const bool band = y >= 76 && y <= 92 && ((x >= 408 && x <= 410) || (x >= 616 && x <= 618));
        return line || band;
    }));
}

TEST(GraphicsFrames, TheOutlineStandsApartFromEveryFrame) {
    fresh_pc(0);
    draw_board_frame();
    EXPECT_TRUE(screen_is(on_outline));
    // Frames drawn and erased over the outline give it back untouched, which
    // they could not if any frame pixel lay on it.
    for (int16_t row = 1; row <= 8; ++row)
        for (int16_t column = 1; column <= 8; ++column) draw_square_frame(column, row, 1);
    for (int16_t row = 1; row <= 8; ++row)
        for (int16_t column = 1; column <= 8; ++column) draw_square_frame(column, row, 0);
    EXPECT_TRUE(screen_is(on_outline));
}

TEST(GraphicsFrames, FramesOnlyUseTheBlackGapsBetweenTiles) {
    fresh_pc(0);
    for (Square square = 11; square <= 88; ++square) {
        // Numbers ending in 0 or 9 are no squares of the board, which leaves 64.
        if (square % 10 == 0 || square % 10 == 9) continue;
        // The formula spreads the values 0 to 2 over the board: squares 11, 12 and 13 get 78 % 3 =
        // 0, 85 % 3 = 1 and 92 % 3 = 2.
        draw_cell(static_cast<int16_t>((square * 7 + square / 10) % 3), square);
    }
    const std::vector<std::string> tiles = pixel_snapshot();
    for (int16_t row = 1; row <= 8; ++row)
        for (int16_t column = 1; column <= 8; ++column) draw_square_frame(column, row, 1);
    // Guards the comparison below, which would also hold if no frame had been drawn at all.
    EXPECT_NE(pixel_snapshot(), tiles);
    for (int16_t row = 1; row <= 8; ++row)
        for (int16_t column = 1; column <= 8; ++column) draw_square_frame(column, row, 0);
    EXPECT_EQ(pixel_snapshot(), tiles);
}

TEST(GraphicsTiles, ATileReplacesExactlyTheFramePixelsInsideIt) {
    for (Square square : std::initializer_list<Square>{11, 45, 88}) {
        for (int value : {EMPTY, WHITE, BLACK}) {
            SCOPED_TRACE(::testing::Message() << "square " << square << " value " << value);
            fresh_pc(0);
            const int column = square % 10, row = square / 10;
            draw_square_frame(static_cast<int16_t>(column), static_cast<int16_t>(row), 1);
            // The tile goes on after the frame, so inside its rectangle the bitmap decides every
            // pixel, black ones included. Outside it the rest of the frame must still stand.
            draw_cell(static_cast<int16_t>(value), square);
            EXPECT_TRUE(screen_is([&](int x, int y) {
                if (inside_tile(square, x, y)) return tile_pixel(value, square, x, y) == 1;
                return on_square_frame(column, row, x, y);
            }));
        }
    }
}

TEST(GraphicsTiles, EachTileIsFramedInBlackOnTheGreyCheckerboard) {
    fresh_pc(0);
    draw_cell(EMPTY, 11);
    draw_cell(WHITE, 12);
    draw_cell(BLACK, 13);
    for (Square square : std::initializer_list<Square>{11, 12, 13}) {
        SCOPED_TRACE(square);
        const int left = 48 * (square % 10) - 32, top = 20;
        for (int x = 0; x < 48; ++x) EXPECT_EQ(pixel_at(left + x, top), 0);  // line 0 black
        for (int y = 0; y < 20; ++y) {
            // Pixels 0, 1 and 47 of each line are the places where the frame's bands cross the
            // tile, so they have to be black in every bitmap.
            EXPECT_EQ(pixel_at(left, top + y), 0);
            EXPECT_EQ(pixel_at(left + 1, top + y), 0);
            EXPECT_EQ(pixel_at(left + 47, top + y), 0);
        }
        // Outside the disc the grey checkerboard: even lines from pixel 2.
        for (int y : {2, 18}) {
            for (int x = 2; x <= 46; ++x) EXPECT_EQ(pixel_at(left + x, top + y), x % 2 == 0 ? 1 : 0);
        }
    }
    // The middle of a 48-pixel tile is 24 pixels in: x 88 for square 12 and x 136 for square 13.
    // Two neighbouring pixels are tested because the checkerboard lights only every other one, so
    // equal neighbours show a solid disc.
    const int white_middle = 48 * 2 - 32 + 24, black_middle = 48 * 3 - 32 + 24;
    EXPECT_EQ(pixel_at(white_middle, 30), 1);
    EXPECT_EQ(pixel_at(white_middle + 1, 30), 1);
    EXPECT_EQ(pixel_at(black_middle, 30), 0);
    EXPECT_EQ(pixel_at(black_middle + 1, 30), 0);
}

// ---- squares and counts ----

TEST(Cells, TextModeShowsOneGlyphInTheMiddleOfEachFrame) {
    struct Case {
        int16_t value;
        Square square;
        int column, row;
        uint8_t glyph;
    };
    // The middle of a frame is text column 4 * column + 5 and row 2 * row + 4, so square 45 has
    // its glyph at (25, 12).
    const Case cases[] = {
        {EMPTY, 11, 9, 6, 250},
        {WHITE, 88, 37, 20, 219},
        {BLACK, 45, 25, 12, 176},
    };
    fresh_pc(1);
    for (const Case& c : cases) {
        draw_cell(c.value, c.square);
        EXPECT_EQ(text_char_at(c.column, c.row), c.glyph) << "square " << c.square;
    }
    // A frame around a glyph never covers it.
    draw_square_frame(8, 8, 1);
    EXPECT_EQ(text_char_at(37, 20), 219);
}

TEST(Board, RedrawShowsEverySquareAndTheCountsRightAligned) {
    Board board;
    set_standard_opening(board);
    // The ten squares here and the five below lie outside the opening's four discs, so the counts
    // are simply 2 + 10 and 2 + 5.
    for (Square square : std::initializer_list<Square>{11, 12, 13, 14, 15, 16, 17, 18, 21, 22})
        board[square] = BLACK;
    for (Square square : std::initializer_list<Square>{81, 82, 83, 84, 85})
        board[square] = WHITE;  // 12 BLACK, 7 WHITE

    fresh_pc(1);
    redraw_board(board);
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            // The glyph is looked up by the value on the board, so the check follows whatever each
            // square holds.
            EXPECT_EQ(text_char_at(4 * column + 5, 2 * row + 4),
                      cell_glyphs[board[static_cast<Square>(row * 10 + column)]])
                << "square " << row * 10 + column;
        }
    }
    EXPECT_EQ(row_text(7, 70, 71), "12");
    EXPECT_EQ(row_text(8, 69, 72), "  7 ");
    EXPECT_FALSE(cursor_visible());

    // The opening must also clear the fifteen discs added above, or the counts would not fall back
    // to two each.
    set_standard_opening(board);
    redraw_board(board);
    // The blank matters: the tens digit of the earlier 12 has to be overwritten when the count
    // shrinks to one digit.
    EXPECT_EQ(row_text(7, 70, 71), " 2");
    EXPECT_EQ(row_text(8, 70, 71), " 2");
}

}  // namespace
