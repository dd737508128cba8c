// What the computer's search costs on a PC of the game's time, in cycles as
// DOSBox counts them (at cycles=fixed N it runs N of them in a millisecond):
// the game reports its searches' work to the machine in these units, so an
// emulated PC takes as long over a search as that PC did. The weights are
// fitted to the DOS build's own times in DOSBox by bench/pace_fit.py.
#pragma once
#include <cstdint>

struct SearchWork {
    uint32_t searches;      // searches begun (the root's list, its shuffle)
    uint32_t root_squares;  // the root's empty squares, over those searches
    uint32_t nodes;         // SearchContext's counters, as they grew
    uint32_t squares_tested;
    uint32_t moves_made;
    uint32_t positions_scored;
    uint32_t passes;
    uint32_t ends_scored;
    uint32_t frames;       // candidate frames drawn and erased, graphics
    uint32_t text_frames;  // ... and on the text screen
};

// The cycles of the work from `before` to `after` (the same counters later).
uint32_t search_cycles(const SearchWork& before, const SearchWork& after);
