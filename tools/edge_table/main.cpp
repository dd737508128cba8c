// Writes the engine's edge table as a C++ source file.
//   quorvel_edge_table OUTPUT           the game's table, from the edge analysis
//   quorvel_edge_table --plain OUTPUT   only the fixed values, 16 elsewhere
// The plain table exists to measure what the analysis is worth in self-play.
#include <cstdio>
#include <cstring>
#include <string>

#include "edge_analysis.h"
#include "edge_rules.h"

namespace {

const char* const derived_header =
    R"(// The value of every edge pattern for WHITE, 0..32, indexed by the base-3
// pattern of the eight cells read from one corner (EMPTY 0, WHITE 1, BLACK 2;
// first cell most significant). Written by tools/edge_table; do not edit.
//
// How the values were found. Each pattern was scored as the number of its
// eight squares WHITE can expect to own when the edge is full, times four, so
// that a full edge is worth four per WHITE piece and an empty edge 16.
// The expectation comes from a probabilistic minimax over the moves still
// possible on the edge, worked out from full edges back to the empty one:
//  - a move that turns pieces along the edge is always there to be played;
//    a move that turns nothing along the edge needs pieces turned elsewhere
//    and is only sometimes legal (less often on a corner);
//  - either side may get the first say on the edge; the side that has it
//    plays its best available move or leaves the edge alone, and then the
//    other side may do the same;
//  - an edge that both sides leave alone is scored by stability: a piece
//    no later move can turn counts in full, a piece open to an immediate
//    capture along the edge less than one merely exposed later, and an
//    empty square half to each side.
// The game's stated values (empty and full edges, seven pieces and a hole,
// lone pieces and the telling rows) are then written over the result.
)";

const char* const plain_header =
    R"(// The plain edge table: only the values the game fixes, 16 everywhere
// else. Written by tools/edge_table --plain; used to measure the real table.
)";

}  // namespace

int main(int argc, char** argv) {
    bool plain = false;
    const char* output = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plain") == 0)
            plain = true;
        else
            output = argv[i];
    }
    if (output == nullptr) {
        std::fprintf(stderr, "usage: %s [--plain] OUTPUT\n", argv[0]);
        return 2;
    }

    const auto fixed = edge_table::fixed_values();
    std::array<int, edge_table::PATTERNS> table{};
    if (plain) {
        for (int p = 0; p < edge_table::PATTERNS; ++p) table[p] = fixed[p].value_or(16);
    } else {
        table = edge_table::derived_table(fixed);
    }

    std::FILE* file = std::fopen(output, "w");
    if (file == nullptr) {
        std::perror(output);
        return 1;
    }
    std::fputs(plain ? plain_header : derived_header, file);
    std::fputs("#include \"engine/evaluation.h\"\n\nconst int8_t edge_value[EDGE_PATTERNS] = {\n",
               file);
    // One line per first five cells: 27 values.
    for (int p = 0; p < edge_table::PATTERNS; p += 27) {
        std::fprintf(file, "    // %.5s\n   ", edge_table::text_of(p).c_str());
        for (int i = 0; i < 27; ++i) std::fprintf(file, " %d,", table[p + i]);
        std::fputs("\n", file);
    }
    std::fputs("};\n", file);
    return std::fclose(file) == 0 ? 0 : 1;
}
