// The keypad's direction keys as steps of the square cursor.
#include "game/board_cursor.h"

#include "platform/pc/scan_codes.h"

namespace {

struct CursorStep {
    uint8_t scan_code;
    int8_t column_step;
    int8_t row_step;
};

// Rows count downward, so the upward keys carry a row step of -1.
constexpr CursorStep CURSOR_STEPS[8] = {
    {SCAN_HOME, -1, -1}, {SCAN_UP, 0, -1},  {SCAN_PAGE_UP, 1, -1}, {SCAN_LEFT, -1, 0},
    {SCAN_RIGHT, 1, 0},  {SCAN_END, -1, 1}, {SCAN_DOWN, 0, 1},     {SCAN_PAGE_DOWN, 1, 1},
};

// A step past the edge gives back the old coordinate, with no wrapping: from 8 a step of 1 makes
// 9, so 8 stays.
int16_t step_within_board(int16_t coordinate, int8_t step) {
    const int16_t moved = static_cast<int16_t>(coordinate + step);
    return (moved >= 1 && moved <= 8) ? moved : coordinate;
}

}  // namespace

void move_board_cursor(int16_t& column, int16_t& row, uint8_t scan_code) {
    for (const CursorStep& step : CURSOR_STEPS) {
        // A code that matches no entry runs off the end of the table and leaves both references as
        // they were.
        if (step.scan_code != scan_code) continue;
        column = step_within_board(column, step.column_step);
        row = step_within_board(row, step.row_step);
        return;
    }
}
