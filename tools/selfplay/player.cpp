// One self-play player: reads positions on standard input and answers with
// the engine's move, chosen the way the game chooses the computer's move.
// It is linked once with the game's edge table and once with the plain one,
// so two tables can meet in one match without touching the engine.
//
// Request:  <W|B> <level> <seconds> <64 cells, row by row: W, B or ->
// Answer:   <square>, or -1 when the side has no legal move
#include <cstdio>
#include <cstring>

#include "engine/board.h"
#include "engine/evaluation.h"
#include "engine/search.h"

namespace {

Square computer_move(const Board& board, uint8_t side, int level, uint32_t seconds) {
    if (must_pass(board, side)) return -1;
    if (has_single_move(board, side)) return first_legal_move(board, side);
    // The search always plays WHITE; BLACK searches the colour-swapped board.
    Board searched = board;
    if (side == BLACK)
        for (int cell = 0; cell < 100; ++cell)
            searched.cell[cell] = static_cast<uint8_t>(colour_swap[board.cell[cell]]);
    const int16_t empty =
        static_cast<int16_t>(64 - count_pieces(searched, BLACK) - count_pieces(searched, WHITE));
    const int16_t depth = depth_schedule[level - 1][empty];
    const int16_t width = width_schedule[empty];
    int16_t best = VALUE_FLOOR;
    int16_t parent_best = VALUE_FLOOR;
    static SearchContext context;
    context.mark_candidate = nullptr;
    context.user = nullptr;
    context.seconds = seconds;
    return choose_move(searched, WHITE, depth, depth, width, best, parent_best, context);
}

}  // namespace

int main() {
    build_swapped_edge_table();
    char side_text[2];
    int level = 0;
    unsigned long seconds = 0;
    char cells[65];
    while (std::scanf("%1s %d %lu %64s", side_text, &level, &seconds, cells) == 4) {
        if (level < 1 || level > 3 || std::strlen(cells) != 64) return 1;
        Board board;
        set_standard_opening(board);
        for (int i = 0; i < 64; ++i) {
            const char c = cells[i];
            board.cell[10 * (i / 8 + 1) + i % 8 + 1] = c == 'W' ? WHITE : c == 'B' ? BLACK : EMPTY;
        }
        const uint8_t side = side_text[0] == 'B' ? BLACK : WHITE;
        std::printf("%d\n", computer_move(board, side, level, static_cast<uint32_t>(seconds)));
        std::fflush(stdout);
    }
    return 0;
}
