// The positions the engine benchmarks time the computer's move in, from the
// opening through the middle game to the exact end game: shared by the Linux
// benchmark, the move timer (native and WebAssembly) and the DOS one. They
// come from games the engine played against itself; each is set up for WHITE
// to move.
#pragma once
#include "engine/board.h"
#include "engine/search.h"

struct BenchPosition {
    const char* name;
    const char* rows[8];  // 'W', 'B', '.' from the top row
};

inline constexpr BenchPosition positions[] = {
    {"opening",
     {"........", "........", "........", "...WB...", "...BW...", "........", "........", "........"}},
    // 32 empty squares, 16 legal moves: more than the width of 14.
    {"middle_game",
     {"........", "..BWWW..", "B..WWWBB", ".BBWWWW.", ".BBBW.BW", ".WBWBBB.", "...BWB..", ".....W.."}},
    {"empty_14",
     {".WWWWWW.", ".BBBBWB.", "WBWWWBBW", "WWBWBWB.", "WWWBWWBB", "WBBBBBBB", "W..BBB..", "...BBB.."}},
    {"empty_10",
     {".WWWWWW.", ".BBBBWBB", "WBWWWBBB", "WWBWBBWB", "WWWBBWBB", "WBBBWBBB", "W..WBB..", ".BBBBB.."}},
    {"empty_7",
     {"..WWWWWW", ".BBBBBWW", "BBBWBWBW", "BBWBWWBW", "BBBWWWBW", "BBWBBBBW", "BBBBBB..", ".BBBBBB."}},
};

inline Board board_of(const BenchPosition& position) {
    Board board;
    set_standard_opening(board);
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const char c = position.rows[row - 1][column - 1];
            board.cell[10 * row + column] = c == 'W' ? WHITE : c == 'B' ? BLACK : EMPTY;
        }
    }
    return board;
}

// The game's search for WHITE's move on a board at a level: the schedules'
// depth and width for its empty squares, and the clock the shuffle reads.
struct BenchSearch {
    Board board;
    int16_t empty;
    int16_t depth;
    int16_t width;
    SearchContext context;
};

inline BenchSearch bench_search(const Board& board, int level, uint32_t seconds) {
    BenchSearch search{};
    search.board = board;
    search.empty = static_cast<int16_t>(64 - count_pieces(board, WHITE) - count_pieces(board, BLACK));
    search.depth = depth_schedule[level - 1][search.empty];
    search.width = width_schedule[search.empty];
    search.context.seconds = seconds;
    return search;
}

inline Square run_search(BenchSearch& search) {
    int16_t best = VALUE_FLOOR, parent_best = VALUE_FLOOR;
    return choose_move(search.board, WHITE, search.depth, search.depth, search.width, best, parent_best,
                       search.context);
}
