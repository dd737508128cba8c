// The emulated PC's pace, measured on the headless PC's virtual clock: the
// computer's move on the bench positions at each level, frames drawn on the
// graphics screen as the game draws them, and whole two-level games of
// level 3 against level 3 played through the game-start menu. Compare with
// BENCH.EXE in DOSBox at the same cycles (bench/pace_calibrate.sh).
// Usage: emulated_pace [cycles] [games] [calendar]   (1200 and 4 unless
// given; calendar: seconds since 1970 at which the games' calendar stands
// still, as bench/two_level_race.py stops it, so that they are its game)
#include <cstdio>
#include <cstdlib>

#include "bench_positions.h"
#include "engine/evaluation.h"
#include "game/game_loop.h"
#include "game/game_state.h"
#include "game/start_menu.h"
#include "platform/emulated/headless_host.h"
#include "platform/emulated/host.h"
#include "platform/emulated/machine.h"
#include "screen/layout.h"
#include "screen/video.h"
#include "support/forwarding_host.h"

namespace {

// BENCH.EXE's fixed calendar, so the root's shuffle is the same as there.
constexpr uint32_t FIXED_SECONDS = 1'700'000'000;
constexpr uint64_t KEY_GAP_MS = 1'000'000;

void fresh_game_screen(uint32_t cycles, int16_t on_text, uint32_t seconds, const Board& board,
                       int16_t level) {
    headless_reset(MODE_TEXT_COLOUR, seconds);
    headless_set_time_limit(UINT64_MAX / 2);
    reset_game_state({.text_mode = on_text, .sound_on = 0, .video_mode = MODE_TEXT_COLOUR});
    set_video_mode();
    start_new_game();
    game_board = board;
    draw_game_screen(game_board, level);
    machine().cycles_per_ms = cycles;
}

// Notes when the game first waits for a key after the last level is typed;
// the calendar stands still at stopped_seconds unless that is 0.
class GameOverClock final : public ForwardingHost {
public:
    uint64_t started_ms = 0;
    uint64_t ended_ms = 0;
    uint32_t stopped_seconds = 0;
    uint32_t calendar_seconds() override {
        return stopped_seconds != 0 ? stopped_seconds : ForwardingHost::calendar_seconds();
    }
    void wait_for_input(Machine& pc) override {
        const uint64_t now = headless_now_ms();
        if (now >= started_ms && ended_ms == 0 && pc.key_count == 0) ended_ms = now;
        ForwardingHost::wait_for_input(pc);
    }
};

GameOverClock* game_clock = nullptr;

void play_menu() {
    set_host(game_clock);
    run_start_menu(game_board, game_level, computer_first);
}

}  // namespace

int main(int argc, char** argv) {
    const uint32_t cycles = argc > 1 ? static_cast<uint32_t>(std::atol(argv[1])) : CYCLES_DEFAULT;
    const int games = argc > 2 ? std::atoi(argv[2]) : 4;
    const uint32_t stopped_seconds = argc > 3 ? static_cast<uint32_t>(std::atol(argv[3])) : 0;
    for (const int16_t on_text : {int16_t{0}, int16_t{1}}) {
        const char* screen = on_text == 1 ? "text" : "graphics";
        std::printf("cycles=fixed %u on the emulated PC, frames on the %s screen:\n", cycles, screen);
        std::printf("the computer's move, ms  level 1  level 2  level 3\n");
        for (const BenchPosition& position : positions) {
            std::printf("%-24s", position.name);
            for (int16_t level = 1; level <= 3; ++level) {
                fresh_game_screen(cycles, on_text, FIXED_SECONDS, board_of(position), level);
                const uint64_t start = headless_now_ms();
                search_move(game_board, WHITE, level);
                std::printf(" %8llu", static_cast<unsigned long long>(headless_now_ms() - start));
            }
            std::printf("\n");
        }
        for (int game = 0; game < games; ++game) {
            Board opening;
            set_standard_opening(opening);
            fresh_game_screen(cycles, on_text, FIXED_SECONDS + 1000 * static_cast<uint32_t>(game), opening,
                              2);
            show_options_menu();
            GameOverClock clock;
            clock.stopped_seconds = stopped_seconds;
            game_clock = &clock;
            headless_type("T", KEY_GAP_MS);
            headless_type("3", 2 * KEY_GAP_MS);
            headless_type("3", 3 * KEY_GAP_MS);
            clock.started_ms = 3 * KEY_GAP_MS;
            headless_run(play_menu);
            std::printf("two-level game, level 3 against level 3, game %d: %.1f s\n", game + 1,
                        static_cast<double>(clock.ended_ms - clock.started_ms) / 1000);
        }
    }
    return 0;
}
