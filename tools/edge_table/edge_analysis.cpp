// Provisional: fixed values and 16 elsewhere until the analysis lands.
#include "edge_analysis.h"

namespace edge_table {

std::array<int, PATTERNS> derived_table(const std::array<std::optional<int>, PATTERNS>& fixed) {
    std::array<int, PATTERNS> table{};
    for (int p = 0; p < PATTERNS; ++p) table[p] = fixed[p].value_or(16);
    return table;
}

}  // namespace edge_table
