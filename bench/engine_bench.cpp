// Time of one computer move at each level, from the opening through the
// middle game to the exact end game, and the positions searched per second.
// The positions come from games the engine played against itself; each is
// set up for WHITE to move, as the game hands the search every board.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/board.h"
#include "engine/evaluation.h"
#include "engine/search.h"
#include "bench_positions.h"

namespace {

void choose_move_at_level(benchmark::State& state, int index, int level) {
    const Board board = board_of(positions[index]);
    const int empty = 64 - count_pieces(board, WHITE) - count_pieces(board, BLACK);
    const int16_t depth = depth_schedule[level - 1][empty];
    const int16_t width = width_schedule[empty];
    SearchContext context{};
    context.seconds = 1'700'000'000;
    uint64_t nodes = 0;
    for (auto _ : state) {
        context.nodes = 0;
        int16_t best = VALUE_FLOOR, parent_best = VALUE_FLOOR;
        const Square move = choose_move(board, WHITE, depth, depth, width, best, parent_best, context);
        benchmark::DoNotOptimize(move);
        nodes += context.nodes;
    }
    state.counters["depth"] = depth;
    state.counters["nodes_per_move"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kAvgIterations);
    state.counters["nodes_per_second"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

const bool registered = [] {
    build_swapped_edge_table();
    for (int index = 0; index < static_cast<int>(std::size(positions)); ++index) {
        for (int level = 1; level <= 3; ++level) {
            const std::string name =
                std::string("choose_move/") + positions[index].name + "/level:" + std::to_string(level);
            benchmark::RegisterBenchmark(name.c_str(), choose_move_at_level, index, level)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace
