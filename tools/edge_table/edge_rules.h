// Edge patterns as the generator sees them (eight cells read from one corner
// to the other, base-3 index with the first cell most significant) and the
// values the game fixes for some of them, which any table must keep.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace edge_table {

constexpr int PATTERNS = 6561;
constexpr int CELLS = 8;
using Cells = std::array<int, CELLS>;  // 0 empty, 1 WHITE, 2 BLACK

Cells cells_of(int pattern);
int pattern_of(const Cells& cells);
int reversed(int pattern);
int colour_swapped(int pattern);
// "W-B-----" style text, first cell first.
std::string text_of(int pattern);
int pattern_of_text(const std::string& text);

// WHITE's value of every pattern the game fixes, or nothing where the value
// is ours to choose. Conflicting fixed values abort the generator.
std::array<std::optional<int>, PATTERNS> fixed_values();

}  // namespace edge_table
