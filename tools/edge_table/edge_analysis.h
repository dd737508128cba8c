// The analysis of edge play that fills the free entries of the edge table.
#pragma once
#include <array>
#include <optional>

#include "edge_rules.h"

namespace edge_table {

// WHITE's value 0..32 of every pattern: the fixed values where given, the
// analysis elsewhere.
std::array<int, PATTERNS> derived_table(const std::array<std::optional<int>, PATTERNS>& fixed);

}  // namespace edge_table
