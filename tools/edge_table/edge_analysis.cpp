// Edge play worked out from full edges back to the empty one. A pattern with
// k empty cells only leads to patterns with k - 1, so one pass in order of
// empty cells settles every value, stability and minimax alike.
#include "edge_analysis.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace edge_table {
namespace {

struct Move {
    int child;
    unsigned turned;  // cells turned along the edge, bit i for cell i
};

Move play(const Cells& cells, int square, int colour) {
    Cells after = cells;
    after[square] = colour;
    unsigned turned = 0;
    for (int step : {-1, 1}) {
        unsigned run = 0;
        int i = square + step;
        while (i >= 0 && i < CELLS && after[i] == 3 - colour) {
            run |= 1u << i;
            i += step;
        }
        if (i >= 0 && i < CELLS && after[i] == colour && run != 0) {
            turned |= run;
            for (int j = square + step; j != i; j += step) after[j] = colour;
        }
    }
    return {pattern_of(after), turned};
}

int empty_cells(int pattern) {
    int count = 0;
    for (int cell : cells_of(pattern)) count += cell == 0;
    return count;
}

unsigned occupied(const Cells& cells) {
    unsigned mask = 0;
    for (int i = 0; i < CELLS; ++i)
        if (cells[i] != 0) mask |= 1u << i;
    return mask;
}

struct Option {
    double value;
    double chance;
};

// Expected outcome when a side takes its best option that turns out to be
// there, or else settles for `fallback`. `better` orders values for the side.
template <typename Better>
double best_available(std::vector<Option> options, double fallback, Better better) {
    std::sort(options.begin(), options.end(),
              [&](const Option& a, const Option& b) { return better(a.value, b.value); });
    double result = 0;
    double none_yet = 1;
    for (const Option& option : options) {
        if (!better(option.value, fallback)) break;
        result += none_yet * option.chance * option.value;
        none_yet *= 1 - option.chance;
    }
    return result + none_yet * fallback;
}

}  // namespace

std::array<double, PATTERNS> expected_white_squares(const AnalysisSettings& settings) {
    std::vector<int> order(PATTERNS);
    for (int p = 0; p < PATTERNS; ++p) order[p] = p;
    std::stable_sort(order.begin(), order.end(),
                     [](int a, int b) { return empty_cells(a) < empty_cells(b); });

    // Pieces some sequence of placements could still turn; whether a placement
    // is legal depends on the rest of the board, so any placement counts.
    std::vector<unsigned> can_turn(PATTERNS, 0);
    // Values with WHITE or BLACK having the first say on the edge.
    std::vector<double> white_first(PATTERNS), black_first(PATTERNS);
    std::array<double, PATTERNS> expected{};

    const auto mixed = [&](int child, int mover) {
        const double reply = settings.reply_chance;
        return mover == 1 ? reply * black_first[child] + (1 - reply) * white_first[child]
                          : reply * white_first[child] + (1 - reply) * black_first[child];
    };

    for (int p : order) {
        const Cells cells = cells_of(p);
        if (empty_cells(p) == 0) {
            double whites = 0;
            for (int cell : cells) whites += cell == 1;
            white_first[p] = black_first[p] = expected[p] = whites;
            continue;
        }

        unsigned exposed = 0;
        std::vector<Option> white_moves, black_moves;
        for (int square = 0; square < CELLS; ++square) {
            if (cells[square] != 0) continue;
            for (int colour : {1, 2}) {
                const Move move = play(cells, square, colour);
                can_turn[p] |= move.turned | (can_turn[move.child] & occupied(cells));
                exposed |= move.turned;
                const bool corner = square == 0 || square == CELLS - 1;
                const double chance = move.turned != 0 ? 1.0
                                      : corner         ? settings.corner_chance
                                                       : settings.side_chance;
                (colour == 1 ? white_moves : black_moves).push_back({mixed(move.child, colour), chance});
            }
        }

        double left_alone = 0;
        for (int i = 0; i < CELLS; ++i) {
            const unsigned bit = 1u << i;
            const double kept = (can_turn[p] & bit) == 0 ? 1.0
                                : (exposed & bit) != 0   ? settings.exposed
                                                         : settings.unsettled;
            if (cells[i] == 0) left_alone += 0.5;
            if (cells[i] == 1) left_alone += kept;
            if (cells[i] == 2) left_alone += 1 - kept;
        }

        const auto more = [](double a, double b) { return a > b; };
        const auto less = [](double a, double b) { return a < b; };
        const double white_second = best_available(white_moves, left_alone, more);
        const double black_second = best_available(black_moves, left_alone, less);
        white_first[p] = best_available(white_moves, black_second, more);
        black_first[p] = best_available(black_moves, white_second, less);
        expected[p] = settings.first_say * white_first[p] + (1 - settings.first_say) * black_first[p];
    }
    return expected;
}

std::array<int, PATTERNS> derived_table(const std::array<std::optional<int>, PATTERNS>& fixed,
                                        const AnalysisSettings& settings) {
    const std::array<double, PATTERNS> expected = expected_white_squares(settings);
    std::array<int, PATTERNS> table{};
    for (int p = 0; p < PATTERNS; ++p) {
        // Both readings of an edge give the same sums up to rounding; taking
        // their mean keeps the table exactly symmetric.
        const double white_squares = (expected[p] + expected[reversed(p)]) / 2;
        const double value = 16 + settings.scale * (4 * white_squares - 16);
        table[p] = fixed[p].value_or(std::clamp(static_cast<int>(std::lround(value)), 0, 32));
    }
    return table;
}

}  // namespace edge_table
