// The keypad's direction keys as steps of the square cursor.
#include "game/board_cursor.h"

namespace {

struct CursorStep {
    uint8_t scan_code;
    int8_t column_step;
    int8_t row_step;
};

constexpr CursorStep CURSOR_STEPS[8] = {
    {71, -1, -1},  // Home
    {72, 0, -1},   // Up
    {73, 1, -1},   // Page Up
    {75, -1, 0},   // Left
    {77, 1, 0},    // Right
    {79, -1, 1},   // End
    {80, 0, 1},    // Down
    {81, 1, 1},    // Page Down
};

int16_t step_within_board(int16_t coordinate, int8_t step) {
    const int16_t moved = static_cast<int16_t>(coordinate + step);
    return (moved >= 1 && moved <= 8) ? moved : coordinate;
}

}  // namespace

void move_board_cursor(int16_t& column, int16_t& row, uint8_t scan_code) {
    for (const CursorStep& step : CURSOR_STEPS) {
        if (step.scan_code != scan_code) continue;
        column = step_within_board(column, step.column_step);
        row = step_within_board(row, step.row_step);
        return;
    }
}
