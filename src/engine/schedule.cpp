// How deep and how wide the computer looks, by difficulty level and by the
// number of empty squares. Near the end every level switches to depth 20,
// which no line can outlast, and so plays the exact end game.
#include "engine/search.h"

// clang-format off
// Entry 0 is never used: a search is only run with a square left to fill.
const int16_t depth_schedule[3][65] = {
    // Level 1
    {0,
     4, 20, 20, 20, 20, 4, 4, 3, 3, 3,   // 1..10
     2, 2, 2, 2, 2, 1, 1, 1, 1, 1,       // 11..20
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1,       // 21..30
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1,       // 31..40
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1,       // 41..50
     1, 1, 1, 1, 1, 1, 1, 1, 1, 1,       // 51..60
     1, 1, 1, 1},                        // 61..64
    // Level 2
    {0,
     4, 20, 20, 20, 20, 20, 4, 4, 4, 3,  // 1..10
     3, 3, 3, 3, 2, 2, 2, 2, 2, 2,       // 11..20
     2, 2, 2, 2, 2, 2, 2, 2, 2, 2,       // 21..30
     2, 2, 2, 2, 2, 2, 2, 2, 2, 2,       // 31..40
     2, 2, 2, 2, 2, 2, 2, 2, 2, 2,       // 41..50
     2, 2, 2, 2, 2, 2, 2, 2, 2, 2,       // 51..60
     2, 2, 2, 2},                        // 61..64
    // Level 3
    {0,
     4, 20, 20, 20, 20, 20, 20, 5, 4, 4, // 1..10
     4, 4, 4, 4, 3, 3, 3, 3, 3, 3,       // 11..20
     3, 3, 3, 3, 3, 3, 3, 3, 3, 3,       // 21..30
     3, 3, 3, 3, 3, 3, 3, 3, 3, 3,       // 31..40
     3, 3, 3, 3, 3, 3, 3, 3, 3, 3,       // 41..50
     3, 3, 3, 3, 3, 3, 3, 3, 3, 3,       // 51..60
     3, 3, 3, 3},                        // 61..64
};

// Every move is searched while there are few squares left; later the
// width of 14 bounds the branching.
const int16_t width_schedule[65] = {
    0,
    1, 2, 3, 4, 5, 6, 7, 8, 9, 10,             // 1..10
    11, 12, 13, 14, 14, 14, 14, 14, 14, 14,    // 11..20
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14,    // 21..30
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14,    // 31..40
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14,    // 41..50
    14, 14, 14, 14, 14, 14, 14, 14, 14, 14,    // 51..60
    14, 14, 14, 14,                            // 61..64
};
// clang-format on
