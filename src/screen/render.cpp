// Drawing the board in either display mode: boxes whose corners join the
// boxes already on the screen, square frames, tiles and glyphs, the board
// outline and every square of a position.
#include "screen/render.h"

#include "platform/pc/pc_video.h"
#include "screen/video.h"

namespace {

constexpr uint8_t BLANK = 32;
constexpr uint8_t HORIZONTAL = 196;    // ─
constexpr uint8_t VERTICAL = 179;      // │
constexpr uint8_t TOP_LEFT = 218;      // ┌
constexpr uint8_t TOP_RIGHT = 191;     // ┐
constexpr uint8_t BOTTOM_LEFT = 192;   // └
constexpr uint8_t BOTTOM_RIGHT = 217;  // ┘
constexpr uint8_t TEE_DOWN = 194;      // ┬
constexpr uint8_t TEE_UP = 193;        // ┴
constexpr uint8_t TEE_RIGHT = 195;     // ├
constexpr uint8_t TEE_LEFT = 180;      // ┤
constexpr uint8_t CROSS = 197;         // ┼

// A corner character already on the screen and what a new box puts there.
// Boxes are drawn in ascending square order (and panels hang from a line
// above), so only the neighbours to the left and above can be present;
// anything not listed is kept, which also makes redrawing a layout over
// itself leave its joints alone.
struct CornerJoin {
    uint8_t found;
    uint8_t written;
};

constexpr CornerJoin top_left_joins[] = {
    {BLANK, TOP_LEFT}, {TOP_RIGHT, TEE_DOWN}, {HORIZONTAL, TEE_DOWN}, {BOTTOM_LEFT, TEE_RIGHT},
    {TEE_LEFT, CROSS}, {TEE_UP, CROSS},       {CROSS, CROSS},         {BOTTOM_RIGHT, CROSS},
};
constexpr CornerJoin top_right_joins[] = {
    {BLANK, TOP_RIGHT},   {HORIZONTAL, TEE_DOWN}, {BOTTOM_RIGHT, TEE_LEFT},
    {BOTTOM_LEFT, CROSS}, {TEE_UP, CROSS},
};
constexpr CornerJoin bottom_left_joins[] = {
    {BLANK, BOTTOM_LEFT},
    {BOTTOM_RIGHT, TEE_UP},
};

template <int N>
void join_corner(int16_t column, int16_t row, const CornerJoin (&joins)[N]) {
    uint8_t found = read_char_at(column, row);
    for (const CornerJoin& join : joins) {
        if (join.found == found) {
            put_char_at(column, row, join.written);
            return;
        }
    }
}

void draw_text_box(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t on) {
    uint8_t horizontal = on ? HORIZONTAL : BLANK;
    uint8_t vertical = on ? VERTICAL : BLANK;
    for (int16_t column = left + 1; column < right; ++column) {
        put_char_at(column, top, horizontal);
        put_char_at(column, bottom, horizontal);
    }
    for (int16_t row = top + 1; row < bottom; ++row) {
        put_char_at(left, row, vertical);
        put_char_at(right, row, vertical);
    }
    if (!on) {
        put_char_at(left, top, BLANK);
        put_char_at(right, top, BLANK);
        put_char_at(left, bottom, BLANK);
        put_char_at(right, bottom, BLANK);
        return;
    }
    join_corner(left, top, top_left_joins);
    join_corner(right, top, top_right_joins);
    join_corner(left, bottom, bottom_left_joins);
    put_char_at(right, bottom, BOTTOM_RIGHT);
}

// Two one-pixel horizontal lines at y0 and y1 from x_from to x_to, then,
// row by row from y0 to y1, two three-pixel bands starting at left_band and
// right_band. Pixels on this screen are much taller than wide, so the bands
// keep the upright lines as heavy as the flat ones.
void draw_pixel_rectangle(int x_from, int x_to, int left_band, int right_band, int y0, int y1,
                          int16_t colour) {
    auto plot = [colour](int x, int y) {
        plot_pixel(static_cast<int16_t>(x), static_cast<int16_t>(y), colour);
    };
    for (int x = x_from; x <= x_to; ++x) {
        plot(x, y0);
        plot(x, y1);
    }
    for (int y = y0; y <= y1; ++y) {
        for (int i = 0; i < 3; ++i) plot(left_band + i, y);
        for (int i = 0; i < 3; ++i) plot(right_band + i, y);
    }
}

constexpr uint16_t ODD_LINES = 0x2000;
constexpr int16_t BYTES_PER_LINE = 80;

}  // namespace

void draw_box(int16_t left, int16_t top, int16_t right, int16_t bottom, int16_t on) {
    if (text_mode == 1) {
        draw_text_box(left, top, right, bottom, on);
        return;
    }
    // Through the middle of the edge cells.
    draw_pixel_rectangle(8 * left - 6, 8 * right - 6, 8 * left - 8, 8 * right - 8, 8 * top - 4,
                         8 * bottom - 4, on);
}

void draw_square_frame(int16_t column, int16_t row, int16_t on) {
    if (text_mode == 1) {
        draw_box(static_cast<int16_t>(4 * column + 3), static_cast<int16_t>(2 * row + 3),
                 static_cast<int16_t>(4 * column + 7), static_cast<int16_t>(2 * row + 5), on);
        return;
    }
    int x0 = 48 * column - 32;
    int y0 = 20 * row;
    int x1 = x0 + 48;
    draw_pixel_rectangle(x0, x1, x0 - 1, x1 - 1, y0, y0 + 20, on);
}

void draw_cell(int16_t value, Square square) {
    int column = square_column(square);
    int row = square_row(square);
    if (text_mode == 1) {
        set_cursor(static_cast<int16_t>(4 * column + 5), static_cast<int16_t>(2 * row + 4));
        put_char(cell_glyphs[value]);
        return;
    }
    const uint8_t* tile = cell_bitmaps[value];
    uint16_t base = static_cast<uint16_t>(6 * column + 800 * row - 4);
    for (uint16_t i = 0; i < 6; ++i) {
        for (uint16_t k = 0; k < 10; ++k) {
            uint16_t offset = static_cast<uint16_t>(base + BYTES_PER_LINE * k + i);
            video_poke(offset, tile[12 * k + i]);
            video_poke(static_cast<uint16_t>(ODD_LINES + offset), tile[12 * k + 6 + i]);
        }
    }
}

void draw_board_frame() {
    if (text_mode == 1) {
        draw_box(5, 4, 41, 22, 1);
        return;
    }
    draw_pixel_rectangle(13, 403, 12, 402, 19, 181, 1);
}

void draw_position(const Board& board) {
    for (int16_t row = 1; row <= 8; ++row) {
        for (int16_t column = 1; column <= 8; ++column) {
            Square square = static_cast<Square>(row * 10 + column);
            draw_cell(board[square], square);
        }
    }
}

Square square_at_point(int16_t x, int16_t y) {
    int board_column = 0, board_row = 0;
    if (text_mode == 1) {
        // A square's frame runs from 4c + 3 to 4c + 7 and from 2r + 3 to
        // 2r + 5; a shared edge goes to the square right of or below it.
        const int column = x / 8 + 1, row = y / 8 + 1;
        if (column >= 7) board_column = (column - 3) / 4;
        if (row >= 5) board_row = (row - 3) / 2;
    } else {
        // A square's frame: x from 48c - 32 to 48c + 16, y from 20r to
        // 20r + 20; a shared line goes to the square right of or below it.
        if (x >= 16) board_column = (x + 32) / 48;
        if (y >= 20) board_row = y / 20;
    }
    if (board_column < 1 || board_column > 8 || board_row < 1 || board_row > 8) return 0;
    return static_cast<Square>(board_row * 10 + board_column);
}
