// BENCH.EXE: the computer's move on a DOS PC, timed with the clock the game
// waits by (BIOS ticks and timer channel 0), in the bench positions at each
// level, once with the candidate frames drawn on the mode 6 board as the game
// draws them, once on the text screen and once without; then the most stack
// any search used. The results go to standard output: BENCH.EXE > BENCH.TXT.
// Last, whole games
// of level 3 against level 3, frames drawn, for the slowest move of a game.
// Every search also gives a "work" line: its time in timer counts beside
// the engine's work counters and the frames drawn, which bench/pace_fit.py
// fits the emulated PC's pace to.
#include "bench/bench_positions.h"
#include "engine/board.h"
#include "engine/evaluation.h"
#include "engine/search.h"
#include "platform/dos/bios.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_machine.h"
#include "screen/layout.h"
#include "screen/render.h"
#include "screen/video.h"

extern "C" uint8_t __bss_end[];

namespace {

constexpr uint8_t STACK_PATTERN = 0xA5;
constexpr uint32_t FIXED_SECONDS = 1'700'000'000;

void write_text(const char* text, uint16_t length) {
    Registers r;
    r.eax = 0x4000;
    r.ebx = 1;
    r.ecx = length;
    r.edx = near_offset(text);
    call_interrupt<0x21>(r);
}

uint16_t strlen_of(const char* text) {
    uint16_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

void out(const char* text) { write_text(text, strlen_of(text)); }

void out_number(uint32_t value, int width = 0) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int pad = count; pad < width; ++pad) out(" ");
    while (count > 0) write_text(&digits[--count], 1);
}

uint32_t frames_drawn = 0;

void frame_candidate(Square square, int16_t on, void*) {
    ++frames_drawn;
    draw_square_frame(static_cast<int16_t>(square % 10), static_cast<int16_t>(square / 10), on);
}

// Everything below the stack pointer down to the zeroed data gets a pattern;
// the lowest byte that lost it shows how deep the stack went.
uint16_t stack_pointer() {
    uint16_t sp;
    asm volatile("movw %%sp, %w0" : "=r"(sp));
    return sp;
}

void mark_free_stack() {
    const uint16_t below_this_frame = static_cast<uint16_t>(stack_pointer() - 64);
    for (uint16_t at = static_cast<uint16_t>(near_offset(__bss_end)); at < below_this_frame; ++at) {
        *reinterpret_cast<uint8_t*>(uintptr_t{at}) = STACK_PATTERN;
    }
}

uint32_t deepest_stack_use(uint16_t stack_top) {
    const uint8_t* p = __bss_end;
    while (*p == STACK_PATTERN) ++p;
    return stack_top - near_offset(p);
}

struct Timing {
    uint32_t counts;
    uint32_t nodes;
    Square move;
    uint32_t tested, made, scored, passes, ends, frames;
    int16_t empty;
};

Timing timing_of(uint32_t counts, const SearchContext& context, Square move, uint32_t frames, int16_t empty) {
    return Timing{counts,
                  context.nodes,
                  move,
                  context.squares_tested,
                  context.moves_made,
                  context.positions_scored,
                  context.passes,
                  context.ends_scored,
                  frames,
                  empty};
}

// One search's time and work (the name's prefix text_ for frames on the text
// screen): work <name> <level> <counts> <empty> <nodes>
// <squares tested> <moves made> <positions scored> <passes> <ends> <frames>
void out_work(const char* prefix, const char* name, int level, const Timing& t) {
    out("work ");
    out(prefix);
    out(name);
    out(" ");
    out_number(static_cast<uint32_t>(level));
    const uint32_t numbers[] = {
        t.counts, static_cast<uint32_t>(t.empty), t.nodes, t.tested, t.made, t.scored, t.passes, t.ends,
        t.frames};
    for (const uint32_t number : numbers) {
        out(" ");
        out_number(number);
    }
    out("\r\n");
}

Timing time_move(const Board& board, int16_t level, bool frames) {
    BenchSearch search = bench_search(board, level, FIXED_SECONDS);
    search.context.mark_candidate = frames ? frame_candidate : nullptr;
    frames_drawn = 0;
    const ClockReading start = read_clock();
    const Square move = run_search(search);
    return timing_of(counts_between(start, read_clock()), search.context, move, frames_drawn, search.empty);
}

constexpr int SELF_PLAY_GAMES = 4;

struct SlowestMove {
    uint32_t counts;
    int16_t empty;
};

// The searches of the games against itself, for their work lines.
constexpr int MOST_GAME_SEARCHES = 4 * 62;
Timing game_searches[MOST_GAME_SEARCHES];
uint8_t game_of_search[MOST_GAME_SEARCHES];
int game_search_count = 0;
uint32_t game_counts[4];

// One game of level 3 against itself as the game plays the computer's moves
// (one legal move is played without a search); BLACK searches the
// colour-swapped board.
SlowestMove slowest_move_of_a_game(uint32_t seed, uint8_t game_number) {
    Board board;
    set_standard_opening(board);
    set_video_mode();
    draw_board_frame();
    redraw_board(board);
    SlowestMove slowest{0, 0};
    uint8_t side = BLACK;
    while (!must_pass(board, BLACK) || !must_pass(board, WHITE)) {
        if (!must_pass(board, side)) {
            Board searched = board;
            if (side == BLACK) {
                for (int cell = 0; cell < 100; ++cell) {
                    searched.cell[cell] = static_cast<uint8_t>(colour_swap[board.cell[cell]]);
                }
            }
            Square move;
            if (has_single_move(searched, WHITE)) {
                move = first_legal_move(searched, WHITE);
            } else {
                const int16_t empty =
                    static_cast<int16_t>(64 - count_pieces(board, WHITE) - count_pieces(board, BLACK));
                SearchContext context{};
                context.mark_candidate = frame_candidate;
                context.seconds = seed++;
                const int16_t depth = depth_schedule[2][empty];
                int16_t best = VALUE_FLOOR;
                int16_t parent_best = VALUE_FLOOR;
                frames_drawn = 0;
                const ClockReading start = read_clock();
                move = choose_move(searched, WHITE, depth, depth, width_schedule[empty], best, parent_best,
                                   context);
                const uint32_t counts = counts_between(start, read_clock());
                if (counts > slowest.counts) slowest = SlowestMove{counts, empty};
                if (game_search_count < MOST_GAME_SEARCHES) {
                    game_of_search[game_search_count] = game_number;
                    game_searches[game_search_count++] =
                        timing_of(counts, context, move, frames_drawn, empty);
                }
            }
            apply_move(board, move, side);
            redraw_board(board);
        }
        side = static_cast<uint8_t>(3 - side);
    }
    return slowest;
}

}  // namespace

void after_mode_set(uint8_t) {}

void dos_start() {
    const uint16_t stack_top = stack_pointer();
    dos_machine_start(Waits::EXACT);
    mark_free_stack();
    build_swapped_edge_table();
    text_mode = 0;
    saved_video_mode = get_video_mode();

    // Without frames, with the graphics screen's frames, with the text
    // screen's.
    Timing results[3][5][3];
    for (int frames = 0; frames < 3; ++frames) {
        text_mode = frames == 2 ? 1 : 0;
        for (int index = 0; index < 5; ++index) {
            const Board board = board_of(positions[index]);
            set_video_mode();
            draw_board_frame();
            redraw_board(board);
            for (int16_t level = 1; level <= 3; ++level) {
                results[frames][index][level - 1] = time_move(board, level, frames >= 1);
            }
        }
    }
    text_mode = 0;
    SlowestMove slowest[SELF_PLAY_GAMES];
    for (int game = 0; game < SELF_PLAY_GAMES; ++game) {
        const ClockReading start = read_clock();
        slowest[game] = slowest_move_of_a_game(FIXED_SECONDS + 1000 * static_cast<uint32_t>(game),
                                               static_cast<uint8_t>(game + 1));
        game_counts[game] = counts_between(start, read_clock());
    }
    restore_video_mode();

    out("The computer's move, in ms (PIT counts / 1193), with nodes searched\r\n");
    out("position       level 1          level 2          level 3          (frames)\r\n");
    for (int frames = 0; frames < 3; ++frames) {
        for (int index = 0; index < 5; ++index) {
            const char* name = positions[index].name;
            out(name);
            for (uint16_t pad = 0; pad + strlen_of(name) < 12; ++pad) out(" ");
            for (int level = 0; level < 3; ++level) {
                const Timing& t = results[frames][index][level];
                out_number(t.counts / 1193, 7);
                out(" ms");
                out_number(t.nodes, 7);
            }
            out(frames == 2 ? "   drawn, text\r\n" : frames == 1 ? "   drawn\r\n" : "\r\n");
        }
    }
    for (int game = 0; game < SELF_PLAY_GAMES; ++game) {
        out("level 3 against itself, game ");
        out_number(static_cast<uint32_t>(game + 1));
        out(": slowest move ");
        out_number(slowest[game].counts / 1193);
        out(" ms, with ");
        out_number(static_cast<uint32_t>(slowest[game].empty));
        out(" squares empty\r\n");
    }
    for (int frames = 0; frames < 3; ++frames) {
        for (int index = 0; index < 5; ++index) {
            for (int level = 0; level < 3; ++level) {
                out_work(frames == 2 ? "text_" : "", positions[index].name, level + 1,
                         results[frames][index][level]);
            }
        }
    }
    const char* const game_names[] = {"game1", "game2", "game3", "game4"};
    for (int i = 0; i < game_search_count; ++i) {
        out_work("", game_names[game_of_search[i] - 1], 3, game_searches[i]);
    }
    for (int game = 0; game < SELF_PLAY_GAMES; ++game) {
        out("whole ");
        out(game_names[game]);
        out(" ");
        out_number(game_counts[game]);
        out("\r\n");
    }
    out("deepest stack: ");
    out_number(deepest_stack_use(stack_top));
    out(" bytes\r\n");
    dos_machine_end(0);
}
