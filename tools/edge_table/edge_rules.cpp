// The fixed part of the edge table: the empty edge, the full edges, the
// nearly full edges, the lone pieces and the telling rows, each set from
// WHITE's view and, through the colour-swapped pattern, from BLACK's.
#include "edge_rules.h"

#include <cstdio>
#include <cstdlib>

namespace edge_table {

Cells cells_of(int pattern) {
    Cells cells{};
    for (int i = CELLS - 1; i >= 0; --i) {
        cells[i] = pattern % 3;
        pattern /= 3;
    }
    return cells;
}

int pattern_of(const Cells& cells) {
    int pattern = 0;
    for (int cell : cells) pattern = pattern * 3 + cell;
    return pattern;
}

int reversed(int pattern) {
    Cells cells = cells_of(pattern);
    Cells back{};
    for (int i = 0; i < CELLS; ++i) back[i] = cells[CELLS - 1 - i];
    return pattern_of(back);
}

int colour_swapped(int pattern) {
    Cells cells = cells_of(pattern);
    for (int& cell : cells) cell = cell == 0 ? 0 : 3 - cell;
    return pattern_of(cells);
}

std::string text_of(int pattern) {
    std::string text;
    for (int cell : cells_of(pattern)) text += "-WB"[cell];
    return text;
}

int pattern_of_text(const std::string& text) {
    Cells cells{};
    for (int i = 0; i < CELLS; ++i) cells[i] = text[i] == 'W' ? 1 : text[i] == 'B' ? 2 : 0;
    return pattern_of(cells);
}

namespace {

struct Row {
    const char* pattern;
    int white;
    int black;
};

// Rows whose values the game's play was tuned with.
constexpr Row telling_rows[] = {
    {"--------", 16, 16}, {"WWWWWWWW", 32, 0},  {"W-------", 18, 14}, {"-W------", 9, 17},
    {"--W-----", 16, 16}, {"---W----", 16, 16}, {"W------W", 20, 12}, {"W------B", 16, 16},
    {"WW------", 20, 12}, {"------WB", 10, 22}, {"-----WB-", 24, 16}, {"-----BW-", 16, 24},
    {"WWWWWWW-", 30, 2},  {"-WWWWWWB", 0, 32},  {"WBBBBBB-", 32, 0},  {"WWWBWBWW", 25, 8},
    {"WWWWBBBB", 16, 16}, {"WBWBWBWB", 16, 16},
};

void fix(std::array<std::optional<int>, PATTERNS>& values, int pattern, int value) {
    for (int p : {pattern, reversed(pattern)}) {
        if (values[p] && *values[p] != value) {
            std::fprintf(stderr, "conflicting fixed values for %s: %d and %d\n", text_of(p).c_str(),
                         *values[p], value);
            std::exit(1);
        }
        values[p] = value;
    }
}

}  // namespace

std::array<std::optional<int>, PATTERNS> fixed_values() {
    std::array<std::optional<int>, PATTERNS> values{};
    for (int pattern = 0; pattern < PATTERNS; ++pattern) {
        const Cells cells = cells_of(pattern);
        int white = 0;
        int black = 0;
        for (int cell : cells) {
            white += cell == 1;
            black += cell == 2;
        }
        if (white + black == CELLS) {
            const std::string text = text_of(pattern);
            int value = 4 * white;
            if (text == "WWWBWBWW" || text == "WWBWBWWW") value = 25;
            if (text == "BWBWWWBB" || text == "BBWWWBWB") value = 12;
            fix(values, pattern, value);
        } else if (white == 7) {
            fix(values, pattern, 30);
        } else if (black == 7) {
            fix(values, pattern, 2);
        } else if (white + black == 1) {
            // A lone piece: +2 to its owner on a corner, nothing in the
            // middle four, and next to a corner -7 for WHITE, +1 for BLACK.
            int square = 0;
            while (cells[square] == 0) ++square;
            const bool corner = square == 0 || square == 7;
            const bool beside_corner = square == 1 || square == 6;
            int value = 16;
            if (corner) value = white ? 18 : 14;
            if (beside_corner) value = white ? 9 : 17;
            fix(values, pattern, value);
        }
    }
    for (const Row& row : telling_rows) {
        const int pattern = pattern_of_text(row.pattern);
        fix(values, pattern, row.white);
        fix(values, colour_swapped(pattern), row.black);
    }
    return values;
}

}  // namespace edge_table
