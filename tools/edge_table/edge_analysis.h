// The analysis of edge play that fills the free entries of the edge table:
// stability of the pieces on an edge and a probabilistic minimax over the
// moves still to be played on it.
#pragma once
#include <array>
#include <optional>

#include "edge_rules.h"

namespace edge_table {

// The defaults are those of the game's table: first fitted by eye to the
// game's fixed values, then each moved while self-play matches at all three
// levels against the previous table kept improving; most moves from here
// change the results by no more than the noise of a few thousand games.
struct AnalysisSettings {
    // Chance that a move turning nothing along the edge is legal through
    // pieces it turns elsewhere, on a corner and on the other squares.
    double corner_chance = 0.15;
    double side_chance = 0.3;
    // The side to move is the side the value is for (WHITE in this table);
    // chance that it also gets the first say on the edge.
    double first_say = 0.9;
    // After a move, chance that the opponent gets the first say on the edge.
    double reply_chance = 0.5;
    // Share of a piece kept by its owner when the edge is left alone: one that
    // no move can ever turn keeps 1, one open to an immediate capture along
    // the edge keeps `exposed`, any other keeps `unsettled`.
    double unsettled = 0.7;
    double exposed = 0.3;
    // Table value = 16 + scale x (4 x expected WHITE squares - 16).
    double scale = 1.0;
};

// WHITE's expected number of the eight squares when the edge is full, 0..8.
std::array<double, PATTERNS> expected_white_squares(const AnalysisSettings& settings);

// WHITE's value 0..32 of every pattern: the fixed values where given, the
// analysis elsewhere.
std::array<int, PATTERNS> derived_table(const std::array<std::optional<int>, PATTERNS>& fixed,
                                        const AnalysisSettings& settings = {});

}  // namespace edge_table
