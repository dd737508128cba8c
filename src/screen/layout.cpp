// The game screen and every text of its panel: boxes, labels, the counts,
// the level lines, the message line and the menus. Every text here is padded
// to cover whatever another text left in its field, so nothing is cleared.
#include "screen/layout.h"

#include "screen/menus.h"
#include "screen/render.h"
#include "screen/video.h"

const char game_notice[] = "(c) 2026 Crew.";
static_assert(sizeof game_notice - 1 == 14, "the notice fills its field exactly");

namespace {

struct PanelBox {
    int16_t left, top, right, bottom;
};

// Drawn after the border: each hangs from a line already on the screen or
// stands free, so the corner joins come out right in this order.
constexpr PanelBox panel_boxes[] = {
    {54, 1, 77, 4},    // title, hanging from the border
    {58, 4, 73, 9},    // score, hanging from the title box
    {52, 10, 78, 12},  // message line
    {54, 13, 77, 23},  // menu
};

// The person line (row 7) and the level line (row 8) start at column 60;
// the counts stand in their last two columns, the level's digit in the
// seventh.
constexpr int16_t PLAYER_LINE_COLUMN = 60;
constexpr int16_t BLACK_ROW = 7;
constexpr int16_t WHITE_ROW = 8;
constexpr int16_t COUNT_COLUMN = 70;
constexpr int16_t LEVEL_DIGIT_COLUMN = 66;

void write_at(int16_t column, int16_t row, const char* text) {
    set_cursor(column, row);
    put_line(text);
}

void write_menu(const Menu& menu) {
    for (int i = 0; i < MENU_ROWS; ++i)
        write_at(MENU_COLUMN, static_cast<int16_t>(MENU_FIRST_ROW + i), menu[i].text);
}

void write_menu_again(const Menu& menu) {
    for (int i = 0; i < MENU_ROWS; ++i) {
        const MenuLine& line = menu[i];
        write_at(MENU_COLUMN, static_cast<int16_t>(MENU_FIRST_ROW + i),
                 line.redrawn != nullptr ? line.redrawn : line.text);
    }
}

void write_menu_heading() { write_at(60, 14, "Options Menu:"); }

void write_count_cells(const Board& board, const char* format) {
    set_cursor(COUNT_COLUMN, BLACK_ROW);
    print_text(format, count_pieces(board, BLACK));
    set_cursor(COUNT_COLUMN, WHITE_ROW);
    print_text(format, count_pieces(board, WHITE));
}

}  // namespace

void draw_game_screen(const Board& board, int16_t level) {
    draw_box(1, 1, 80, 24, 1);
    draw_position(board);
    draw_board_frame();
    for (const PanelBox& box : panel_boxes) draw_box(box.left, box.top, box.right, box.bottom, 1);

    write_at(63, 2, "Quorvel");
    write_at(59, 3, game_notice);
    write_at(63, 5, "Score:");
    write_person_and_level_lines(level);
    write_at(MESSAGE_COLUMN, MESSAGE_ROW, "What do you want to do?");
    write_menu_heading();
    write_menu(start_menu);
}

void rewrite_start_menu_lines() { write_menu_again(start_menu); }

void show_setup_menu() {
    write_menu_heading();
    write_menu(setup_menu);
}

void show_two_level_menu() { write_menu(two_level_menu); }

void show_options_menu() {
    write_menu_heading();
    write_menu(options_menu);
}

void rewrite_level_command_line() { write_at(MENU_COLUMN, MENU_FIRST_ROW, options_menu[0].redrawn); }

void show_message(const char* text) { write_at(MESSAGE_COLUMN, MESSAGE_ROW, text); }

static_assert(LEVEL_PROMPT_DIGITS_COLUMN == MESSAGE_COLUMN + 15, "where the prompt prints its 1");

void show_level_prompt(int16_t highest) {
    set_cursor(MESSAGE_COLUMN, MESSAGE_ROW);
    print_text("   What level? 1 - %d   ", highest);
}

void redraw_board(const Board& board) {
    draw_position(board);
    write_score_lines(board);
}

void write_score_lines(const Board& board) { write_count_cells(board, "%2d\n"); }

void write_replay_score_lines(const Board& board) { write_count_cells(board, "%2d"); }

void write_person_and_level_lines(int16_t level) {
    write_at(PLAYER_LINE_COLUMN, BLACK_ROW, "Person   : 2");
    set_cursor(PLAYER_LINE_COLUMN, WHITE_ROW);
    print_text("Level %d  : 2", level);
}

void write_two_level_lines(int16_t first_level, int16_t second_level) {
    set_cursor(PLAYER_LINE_COLUMN, BLACK_ROW);
    print_text("Level %d  : 2\n", first_level);
    set_cursor(PLAYER_LINE_COLUMN, WHITE_ROW);
    print_text("Level %d  : 2\n", second_level);
}

void write_loaded_level_line(int16_t level) {
    set_cursor(PLAYER_LINE_COLUMN, WHITE_ROW);
    print_text("Level %d  :", level);
}

void write_level_digit(int16_t level) {
    set_cursor(LEVEL_DIGIT_COLUMN, WHITE_ROW);
    print_text("%d", level);
}
