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
    ++(text_mode == 1 ? work_done.text_frames : work_done.frames);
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
    search_context = SearchContext{};
    // With the counts at nothing again, the old totals would make the next
    // search's charge the difference of a small count and a large one.
    work_done = SearchWork{};
    work_charged = SearchWork{};
}

void set_game_over(const Board& board) {
    game_over = (must_pass(board, BLACK) && must_pass(board, WHITE)) || quit_flag;
}

Square search_move(const Board& board, uint8_t side, int16_t level) {
    Board swapped;
    const Board* searched = &board;
    if (side == BLACK) {
        colour_swapped_copy(board, swapped);
        searched = &swapped;
    }
    const int16_t empty_squares =
        static_cast<int16_t>(64 - count_pieces(board, BLACK) - count_pieces(board, WHITE));
    const int16_t depth = depth_schedule[level - 1][empty_squares];
    const int16_t width = width_schedule[empty_squares];
    int16_t best = VALUE_FLOOR;
    int16_t parent_best = VALUE_FLOOR;
    search_context.mark_candidate = frame_candidate;
    search_context.user = nullptr;
    search_context.seconds = calendar_seconds();
    // The counters may have been cleared since the last search.
    count_work();
    work_charged = work_done;
    ++work_done.searches;
    work_done.root_squares += static_cast<uint32_t>(empty_squares);
    const Square move = choose_move(*searched, WHITE, depth, depth, width, best, parent_best, search_context);
    charge_work();
    return move;
}

SearchWork search_work() { return work_done; }
