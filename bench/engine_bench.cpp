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
    BenchSearch search = bench_search(board_of(positions[index]), level, 1'700'000'000);
    uint64_t nodes = 0;
    for (auto _ : state) {
        search.context.nodes = 0;
        const Square move = run_search(search);
        benchmark::DoNotOptimize(move);
        nodes += search.context.nodes;
    }
    state.counters["depth"] = search.depth;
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
