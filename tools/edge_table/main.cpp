// Writes the engine's edge table as a C++ source file.
//   quorvel_edge_table OUTPUT           the game's table, from the edge analysis
//   quorvel_edge_table --plain OUTPUT   only the fixed values, 16 elsewhere
//   quorvel_edge_table --report         the analysis beside every fixed value
// Settings of the analysis may be given before OUTPUT (--corner-chance X,
// --first-say X,
// --side-chance X, --reply-chance X, --unsettled X, --exposed X, --scale X)
// to try them out; the committed table uses the defaults.
// The plain table exists to measure what the analysis is worth in self-play.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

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
//  - either side may get the first say on the edge, mostly (nine times in
//    ten) WHITE, since evaluate scores a position for the side to move; the
//    side that has it plays its best available move or leaves the edge
//    alone, and then the other side may do the same; after a move either
//    side is equally likely to have the next say;
//  - an edge that both sides leave alone is scored by stability: a piece
//    no later move can turn counts in full, a piece open to an immediate
//    capture along the edge less than one merely exposed later, and an
//    empty square half to each side.
// The chances and shares (tools/edge_table/edge_analysis.h) were chosen by
// self-play matches between tables (tools/selfplay). The game's fixed
// values (empty and full edges, seven pieces and a hole, lone pieces and the
// telling rows) are then written over the result.
)";

const char* const plain_header =
    R"(// The plain edge table: only the values the game fixes, 16 everywhere
// else. Written by tools/edge_table --plain; used to measure the real table.
)";

void report(const std::array<std::optional<int>, edge_table::PATTERNS>& fixed,
            const edge_table::AnalysisSettings& settings) {
    const auto expected = edge_table::expected_white_squares(settings);
    double squared_error = 0;
    int count = 0;
    for (int p = 0; p < edge_table::PATTERNS; ++p) {
        // Full edges are counted pieces, which the analysis gets exactly.
        if (!fixed[p] || p > edge_table::reversed(p) || edge_table::text_of(p).find('-') == std::string::npos)
            continue;
        const double value = 16 + settings.scale * (4 * expected[p] - 16);
        std::printf("%s  fixed %2d  analysis %5.1f\n", edge_table::text_of(p).c_str(), *fixed[p], value);
        squared_error += (value - *fixed[p]) * (value - *fixed[p]);
        ++count;
    }
    std::printf("root mean square difference %.2f over %d patterns\n", std::sqrt(squared_error / count),
                count);
}

}  // namespace

int main(int argc, char** argv) {
    bool plain = false;
    bool show_report = false;
    const char* output = nullptr;
    edge_table::AnalysisSettings settings;
    const std::pair<const char*, double*> options[] = {
        {"--corner-chance", &settings.corner_chance},
        {"--side-chance", &settings.side_chance},
        {"--reply-chance", &settings.reply_chance},
        {"--first-say", &settings.first_say},
        {"--unsettled", &settings.unsettled},
        {"--exposed", &settings.exposed},
        {"--scale", &settings.scale},
    };
    for (int i = 1; i < argc; ++i) {
        bool known = false;
        for (const auto& [name, target] : options) {
            if (std::strcmp(argv[i], name) == 0 && i + 1 < argc) {
                *target = std::atof(argv[++i]);
                known = true;
            }
        }
        if (known) continue;
        if (std::strcmp(argv[i], "--plain") == 0)
            plain = true;
        else if (std::strcmp(argv[i], "--report") == 0)
            show_report = true;
        else
            output = argv[i];
    }

    const auto fixed = edge_table::fixed_values();
    if (show_report) {
        report(fixed, settings);
        return 0;
    }
    if (output == nullptr) {
        std::fprintf(stderr, "usage: %s [--plain | --report] [settings] OUTPUT\n", argv[0]);
        return 2;
    }

    std::array<int, edge_table::PATTERNS> table{};
    if (plain) {
        for (int p = 0; p < edge_table::PATTERNS; ++p) table[p] = fixed[p].value_or(16);
    } else {
        table = edge_table::derived_table(fixed, settings);
    }

    std::FILE* file = std::fopen(output, "w");
    if (file == nullptr) {
        std::perror(output);
        return 1;
    }
    std::fputs(plain ? plain_header : derived_header, file);
    std::fputs(
        "#include \"engine/evaluation.h\"\n\n// clang-format off\n"
        "const int8_t edge_value[EDGE_PATTERNS] = {\n",
        file);
    // One line per first five cells: 27 values.
    for (int p = 0; p < edge_table::PATTERNS; p += 27) {
        std::fprintf(file, "    // %.5s\n   ", edge_table::text_of(p).c_str());
        for (int i = 0; i < 27; ++i) std::fprintf(file, " %d,", table[p + i]);
        std::fputs("\n", file);
    }
    std::fputs("};\n// clang-format on\n", file);
    return std::fclose(file) == 0 ? 0 : 1;
}
