// Golden snapshots: a test's picture of the screen compared with a file kept
// in tests/golden/. On a mismatch the actual picture is written beside the
// reference as <name>.actual and the comparison fails; with
// QUORVEL_UPDATE_GOLDEN=1 in the environment the reference is (re)written.
#pragma once
#include <string>
#include <vector>
#include <gtest/gtest.h>

::testing::AssertionResult matches_golden(const std::string& name, const std::vector<std::string>& lines);

// The same for the mode 6 screen as a PBM image, kept as <name>.pbm; a
// mismatch writes <name>.actual.pbm and says where the pictures differ.
::testing::AssertionResult matches_golden_image(const std::string& name);
