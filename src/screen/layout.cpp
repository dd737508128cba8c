// The game screen and the panel texts that stay put: boxes, labels, the
// menus of the game-start and in-game options. Every text here is padded
// to cover whatever another text left in its field, so nothing is cleared.
#include "screen/layout.h"

#include "screen/render.h"
#include "screen/video.h"

const char game_notice[] = "(c) 2026 Crew.";
static_assert(sizeof game_notice - 1 == 14, "the notice fills its field exactly");

namespace {

struct PanelText {
    int16_t column;
    int16_t row;
    const char* text;
};

struct PanelBox {
    int16_t left, top, right, bottom;
};

// Drawn after the border: each hangs from a line already on the screen or
// stands free, so the corner joins come out right in this order.
constexpr PanelBox panel_boxes[] = {
    {54, 1, 77, 4},     // title, hanging from the border
    {58, 4, 73, 9},     // score, hanging from the title box
    {52, 10, 78, 12},   // message line
    {54, 13, 77, 23},   // menu
};

constexpr int16_t MENU_COLUMN = 57;
constexpr int16_t MENU_FIRST_ROW = 16;
constexpr int MENU_ROWS = 7;

constexpr const char* start_menu_first[MENU_ROWS] = {
    "C - Computer first  ", "D - Set difficulty", "L - Load game     ", "P - Person first",
    "Q - Quit program",     "S - Set up board  ", "T - Two levels    ",
};
constexpr const char* start_menu_again[MENU_ROWS] = {
    "C - Computer first", "D - Set difficulty", "L - Load game      ", "P - Person first",
    "Q - Quit program",   "S - Set up board",   "T - Two levels  ",
};
constexpr const char* options_menu[MENU_ROWS] = {
    "D - Set difficulty ", "H - Help           ", "P - Possible moves", "Q - Quit game     ",
    "R - Replay game   ",  "S - Save game     ",  "T - Take back move",
};

void write_at(int16_t column, int16_t row, const char* text) {
    set_cursor(column, row);
    put_line(text);
}

void write_menu(const char* const (&lines)[MENU_ROWS]) {
    for (int i = 0; i < MENU_ROWS; ++i)
        write_at(MENU_COLUMN, static_cast<int16_t>(MENU_FIRST_ROW + i), lines[i]);
}

void write_menu_heading() { write_at(60, 14, "Options Menu:"); }

}  // namespace

void draw_game_screen(const Board& board, int16_t level) {
    draw_box(1, 1, 80, 24, 1);
    for (int16_t row = 1; row <= 8; ++row) {
        for (int16_t column = 1; column <= 8; ++column) {
            Square square = static_cast<Square>(row * 10 + column);
            draw_cell(board[square], square);
        }
    }
    draw_board_frame();
    for (const PanelBox& box : panel_boxes) draw_box(box.left, box.top, box.right, box.bottom, 1);

    write_at(63, 2, "Quorvel");
    write_at(59, 3, game_notice);
    write_at(63, 5, "Score:");
    write_at(60, 7, "Person   : 2");
    set_cursor(60, 8);
    print_text("Level %d  : 2", level);
    write_at(MESSAGE_COLUMN, MESSAGE_ROW, "What do you want to do?");
    write_menu_heading();
    write_menu(start_menu_first);
}

void rewrite_start_menu_lines() { write_menu(start_menu_again); }

void show_message(const char* text) { write_at(MESSAGE_COLUMN, MESSAGE_ROW, text); }

void show_options_menu() {
    write_menu_heading();
    write_menu(options_menu);
}
