// The computer's level-3 move time on the benchmark positions, timed with the
// standard clock only, so that the same program runs natively and as
// WebAssembly under node (emscripten), where Google Benchmark is not at hand.
// Usage: move_time [level]   (3 unless given)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "bench_positions.h"
#include "engine/evaluation.h"
#include "engine/search.h"

int main(int argc, char** argv) {
    const int level = argc > 1 ? std::atoi(argv[1]) : 3;
    if (level < 1 || level > 3) {
        std::fprintf(stderr, "usage: move_time [1-3]\n");
        return 2;
    }
    build_swapped_edge_table();
    using Clock = std::chrono::steady_clock;
    for (const BenchPosition& position : positions) {
        BenchSearch search = bench_search(board_of(position), level, 1'700'000'000);
        // As many moves as fill half a second, at least three.
        int moves = 0;
        const Clock::time_point start = Clock::now();
        Clock::duration spent{};
        while (moves < 3 || spent < std::chrono::milliseconds(500)) {
            const Square move = run_search(search);
            if (move < 0) std::abort();  // every position has a move
            ++moves;
            spent = Clock::now() - start;
        }
        const double ms = std::chrono::duration<double, std::milli>(spent).count() / moves;
        std::printf("%-12s level %d depth %2d: %9.3f ms a move (%d moves)\n", position.name, level,
                    search.depth, ms, moves);
    }
    return 0;
}
