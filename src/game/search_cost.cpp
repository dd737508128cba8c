// The search's cost per unit of work on a PC of the game's time.
#include "game/search_cost.h"

namespace {

// Cycles per unit of work, fitted by bench/pace_fit.py to the DOS build in
// DOSBox at 1200 and 3000 cycles (bench/pace/ keeps the runs). The units
// with no weight of their own cost about as their neighbours do: a position
// scored follows almost every move made, and a node's own test for a pass
// is cheap until the side must pass. A frame on the graphics screen is
// drawn pixel by pixel through the BIOS, which makes it the dearest unit by
// far; on the text screen it is a dozen characters.
constexpr uint32_t PER_SEARCH = 3291;
constexpr uint32_t PER_ROOT_SQUARE = 0;
constexpr uint32_t PER_NODE = 0;
constexpr uint32_t PER_SQUARE_TESTED = 173;
constexpr uint32_t PER_MOVE_MADE = 346;
constexpr uint32_t PER_POSITION_SCORED = 0;
constexpr uint32_t PER_PASS = 1499;
constexpr uint32_t PER_END = 0;
constexpr uint32_t PER_FRAME = 22562;
constexpr uint32_t PER_TEXT_FRAME = 3883;

}  // namespace

uint32_t search_cycles(const SearchWork& before, const SearchWork& after) {
    return PER_SEARCH * (after.searches - before.searches) +
           PER_ROOT_SQUARE * (after.root_squares - before.root_squares) +
           PER_NODE * (after.nodes - before.nodes) +
           PER_SQUARE_TESTED * (after.squares_tested - before.squares_tested) +
           PER_MOVE_MADE * (after.moves_made - before.moves_made) +
           PER_POSITION_SCORED * (after.positions_scored - before.positions_scored) +
           PER_PASS * (after.passes - before.passes) + PER_END * (after.ends_scored - before.ends_scored) +
           PER_FRAME * (after.frames - before.frames) +
           PER_TEXT_FRAME * (after.text_frames - before.text_frames);
}
