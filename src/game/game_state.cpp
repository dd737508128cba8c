// The single objects of game control, and the one way it runs a search.
#include "game/game_state.h"

#include "engine/evaluation.h"
#include "game/search_cost.h"
#include "platform/pc/pc_processor.h"
#include "platform/pc/pc_timer.h"
#include "screen/render.h"
#include "screen/video.h"

Board game_board;
GameRecord game_record;
int16_t game_level = START_LEVEL;
int16_t cursor_square = OPENING_CURSOR_SQUARE;
int16_t computer_first = 0;
uint8_t game_over = 0;
uint8_t quit_flag = 0;
int16_t person_move = 0;
int16_t computer_move = 0;

int16_t search_empty_squares = 0;
int16_t search_depth = 0;
int16_t search_width = 0;
int16_t search_best = 0;
int16_t search_parent_best = 0;
SearchContext search_context;

namespace {

// The work of the searches so far, and how much of it the machine has been
// told of.
SearchWork work_done;
SearchWork work_charged;

void count_work() {
    work_done.nodes = search_context.nodes;
    work_done.squares_tested = search_context.squares_tested;
    work_done.moves_made = search_context.moves_made;
    work_done.positions_scored = search_context.positions_scored;
    work_done.passes = search_context.passes;
    work_done.ends_scored = search_context.ends_scored;
}

// Lets the time of the work since the last charge pass, with the screen as
// it is: a candidate's frame stays on the board while its moves are
// searched, as long as it did on the PC of the game's time.
void charge_work() {
    count_work();
    spend_cycles(search_cycles(work_charged, work_done));
    work_charged = work_done;
}

void frame_candidate(Square square, int16_t on, void*) {
    charge_work();
    draw_square_frame(square_column(square), square_row(square), on);
    ++work_done.frames;
}

}  // namespace

void reset_game_state(const StartSettings& settings) {
    text_mode = settings.text_mode;
    sound_on = settings.sound_on;
    saved_video_mode = settings.video_mode;
    build_swapped_edge_table();
    game_board = Board{};
    game_record = GameRecord{};
    game_level = START_LEVEL;
    cursor_square = OPENING_CURSOR_SQUARE;
    computer_first = 0;
    game_over = 0;
    quit_flag = 0;
    person_move = 0;
    computer_move = 0;
    search_empty_squares = 0;
    search_depth = 0;
    search_width = 0;
    search_best = 0;
    search_parent_best = 0;
    search_context = SearchContext{};
}

Square search_for_white(const Board& board, int16_t level) {
    search_empty_squares = static_cast<int16_t>(64 - count_pieces(board, BLACK) - count_pieces(board, WHITE));
    search_depth = depth_schedule[level - 1][search_empty_squares];
    search_width = width_schedule[search_empty_squares];
    search_best = VALUE_FLOOR;
    search_parent_best = VALUE_FLOOR;
    search_context.mark_candidate = frame_candidate;
    search_context.user = nullptr;
    search_context.seconds = calendar_seconds();
    // The counters may have been cleared since the last search.
    count_work();
    work_charged = work_done;
    ++work_done.searches;
    work_done.root_squares += static_cast<uint32_t>(search_empty_squares);
    const Square move = choose_move(board, WHITE, search_depth, search_depth, search_width, search_best,
                                    search_parent_best, search_context);
    charge_work();
    return move;
}

SearchWork search_work() { return work_done; }

void colour_swapped_copy(const Board& board, Board& swapped) {
    for (int16_t cell = 0; cell < 100; ++cell) swapped[cell] = static_cast<uint8_t>(colour_swap[board[cell]]);
}
