// The emulated PC's speed: a search takes the time its work costs on the PC
// of the game's time, with each candidate's frame on the screen meanwhile,
// and nothing at full speed; the bench positions' searches take the DOS
// build's own times in DOSBox; a key typed during a two-level game's
// search is taken once the search is over.
#include "game_support.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "bench/bench_positions.h"

#include "game/start_menu.h"

using namespace game_test;

namespace {

// Notes the frames on the screen whenever the processor is busy.
class BusyWatcher final : public ForwardingHost {
public:
    struct Busy {
        uint32_t milliseconds;
        std::string frames;
    };
    std::vector<Busy> busy;

    void pass_busy_time(Machine& pc, uint32_t milliseconds) override {
        busy.push_back({milliseconds, screen_frames()});
        ForwardingHost::pass_busy_time(pc, milliseconds);
    }
};

struct SearchTaken {
    uint64_t elapsed_ms;
    uint64_t cycles;
    uint32_t searches, nodes, frames;
};

SearchTaken timed_search(const Board& board, int16_t level) {
    const SearchWork before = search_work();
    const uint64_t start = headless_now_ms();
    search_move(board, WHITE, level);
    const SearchWork after = search_work();
    return {headless_now_ms() - start, search_cycles(before, after), after.searches - before.searches,
            after.nodes - before.nodes,
            after.frames + after.text_frames - before.frames - before.text_frames};
}

}  // namespace

TEST_F(GameTest, ASearchTakesTheCostOfItsWorkAtTheMachinesSpeed) {
    // Level 3 from the opening: two plies over each of WHITE's four moves.
    Board board;
    set_standard_opening(board);
    for (const uint32_t cycles : {CYCLES_DEFAULT, 3000u}) {
        machine().cycles_per_ms = cycles;
        machine().cycles_owed = 0;
        machine().clock_ms = 0;
        headless_clear_logs();
        const SearchTaken taken = timed_search(board, 3);
        EXPECT_EQ(taken.searches, 1u);
        EXPECT_GT(taken.nodes, 4u);
        EXPECT_EQ(taken.frames, 8u);  // each of the four drawn and erased
        EXPECT_EQ(taken.elapsed_ms, taken.cycles / cycles) << cycles;
        EXPECT_EQ(machine().cycles_owed, taken.cycles % cycles);
        EXPECT_EQ(machine().clock_ms, taken.elapsed_ms);  // the PC's own clock
        // A PC of the game's time took a visible while over it.
        EXPECT_GT(taken.elapsed_ms, 100u / (cycles / CYCLES_DEFAULT));
        uint64_t busy = 0;
        for (const BusyTime& time : headless_busy_times()) {
            EXPECT_TRUE(time.presented);
            busy += time.milliseconds;
        }
        EXPECT_EQ(busy, taken.elapsed_ms);
        EXPECT_TRUE(headless_waits().empty());  // the work is no wait of the program
    }

    machine().cycles_per_ms = CYCLES_MAX;
    headless_clear_logs();
    const SearchTaken at_full_speed = timed_search(board, 3);
    EXPECT_GT(at_full_speed.cycles, 0u);
    EXPECT_EQ(at_full_speed.elapsed_ms, 0u);
    EXPECT_TRUE(headless_busy_times().empty());
}

// One search of the DOS build in DOSBox, from a "work" line that
// bench/pace_calibrate.sh keeps: work <name> <level> <timer counts> <empty>
// <nodes> <squares tested> <moves made> <positions scored> <passes> <ends>
// <frames>, the name with text_ before it for frames on the text screen.
struct DosSearch {
    std::string position;
    bool on_text;
    int16_t level;
    double ms;
    uint32_t nodes, frames;
};

std::vector<DosSearch> dos_bench_searches(uint32_t cycles) {
    constexpr double PIT_HERTZ = 1193182.0;
    const std::string path =
        std::string(QUORVEL_SOURCE_DIR) + "/bench/pace/dosbox_" + std::to_string(cycles) + ".txt";
    std::ifstream file(path);
    EXPECT_TRUE(file.good()) << path;
    std::vector<DosSearch> searches;
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        std::string kind, name;
        int level = 0;
        uint32_t counts = 0, empty = 0, nodes = 0, tested = 0, made = 0, scored = 0, passes = 0, ends = 0,
                 frames = 0;
        words >> kind >> name >> level >> counts >> empty >> nodes >> tested >> made >> scored >> passes >>
            ends >> frames;
        // The game always frames its candidates: the searches run without
        // frames, and the whole games', are no bench position's as played.
        if (kind != "work" || frames == 0) continue;
        const bool on_text = name.rfind("text_", 0) == 0;
        const std::string position = on_text ? name.substr(5) : name;
        const bool bench = std::any_of(std::begin(positions), std::end(positions),
                                       [&](const BenchPosition& p) { return position == p.name; });
        if (!bench) continue;
        searches.push_back(
            {position, on_text, static_cast<int16_t>(level), counts * 1000.0 / PIT_HERTZ, nodes, frames});
    }
    return searches;
}

// The same search on the headless PC, as the game runs it, with BENCH.EXE's
// calendar so that the root's shuffle is the same.
struct EmulatedSearch {
    double ms;  // on the PC's clock, to the cycle
    uint32_t nodes, frames;
};

EmulatedSearch emulated_search(const DosSearch& dos, uint32_t cycles) {
    constexpr uint32_t BENCH_SECONDS = 1'700'000'000;
    const BenchPosition* position = nullptr;
    for (const BenchPosition& p : positions)
        if (dos.position == p.name) position = &p;
    headless_reset(MODE_TEXT_COLOUR, BENCH_SECONDS);
    headless_set_time_limit(UINT64_MAX / 2);
    reset_game_state(
        {.text_mode = int16_t(dos.on_text ? 1 : 0), .sound_on = 0, .video_mode = MODE_TEXT_COLOUR});
    set_video_mode();
    start_new_game();
    game_board = board_of(*position);
    draw_game_screen(game_board, dos.level);
    machine().cycles_per_ms = cycles;
    const SearchWork before = search_work();
    search_move(game_board, WHITE, dos.level);
    const SearchWork after = search_work();
    return {double(machine().clock_ms) + double(machine().cycles_owed) / cycles, search_context.nodes,
            after.frames + after.text_frames - before.frames - before.text_frames};
}

TEST_F(GameTest, EveryBenchSearchTakesTheDosBuildsTimeInDosBoxWithinFifteenPerCent) {
    // The weights of the search's cost were fitted to these runs; a weight
    // gone wrong puts some search far from its DOS time. Each side's search
    // must be the same one (the same nodes and frames) for the times to be
    // compared at all.
    int compared = 0;
    for (const uint32_t cycles : {1200u, 3000u}) {
        for (const DosSearch& dos : dos_bench_searches(cycles)) {
            const EmulatedSearch taken = emulated_search(dos, cycles);
            const std::string what = std::to_string(cycles) + " cycles, " + dos.position + " level " +
                                     std::to_string(dos.level) + (dos.on_text ? " on the text screen" : "");
            ASSERT_EQ(taken.nodes, dos.nodes) << what;
            ASSERT_EQ(taken.frames, dos.frames) << what;
            EXPECT_LE(std::abs(taken.ms - dos.ms), 0.15 * dos.ms)
                << what << ": " << taken.ms << " ms here, " << dos.ms << " ms in DOSBox";
            ++compared;
        }
    }
    EXPECT_EQ(compared, 2 * 2 * 3 * int(std::size(positions)));  // every run was read whole
}

TEST_F(GameTest, ANewGameChargesItsFirstSearchFromNothing) {
    // A game started again in the same program (the web page's restart)
    // must not charge its first search against the last game's counts.
    Board board;
    set_standard_opening(board);
    machine().cycles_per_ms = CYCLES_DEFAULT;
    timed_search(board, 3);
    reset_game_state({.text_mode = 1, .sound_on = 1, .video_mode = MODE_TEXT_COLOUR});
    machine().cycles_owed = 0;
    const SearchTaken again = timed_search(board, 3);
    EXPECT_EQ(again.elapsed_ms, search_cycles(SearchWork{}, search_work()) / CYCLES_DEFAULT);
}

TEST_F(GameTest, EachCandidatesFrameStaysOnTheScreenWhileItIsSearched) {
    const Board board = board_from_rows(
        {"........", "..BWWW..", "B..WWWBB", ".BBWWWW.", ".BBBW.BW", ".WBWBBB.", "...BWB..", ".....W.."});
    machine().cycles_per_ms = CYCLES_DEFAULT;
    BusyWatcher watcher;
    set_host(&watcher);
    const Square move = search_move(board, WHITE, 3);
    set_host(&watcher.inner());

    // Every framed moment shows one candidate, each legal move framed in turn
    // until the width is reached, and no frame is left once it is over.
    std::set<std::string> framed;
    uint64_t framed_ms = 0, total_ms = 0;
    for (const BusyWatcher::Busy& busy : watcher.busy) {
        total_ms += busy.milliseconds;
        if (busy.frames.empty()) continue;
        EXPECT_EQ(busy.frames.size(), 2u) << busy.frames;
        framed.insert(busy.frames);
        framed_ms += busy.milliseconds;
    }
    const int empty = 64 - count_pieces(board, WHITE) - count_pieces(board, BLACK);
    EXPECT_EQ(framed.size(), size_t(std::min<int16_t>(width_schedule[empty], 16)));
    EXPECT_TRUE(framed.count(std::to_string(move)));
    EXPECT_EQ(screen_frames(), "");
    // Most of the time goes to the candidates' replies, under their frames.
    EXPECT_GT(framed_ms, total_ms / 2);
}

TEST_F(GameTest, QTypedDuringATwoLevelSearchEndsTheGameAfterIt) {
    machine().cycles_per_ms = CYCLES_DEFAULT;
    type_when_asked("T3");
    type_when_asked("3");
    const uint64_t third_key = next_key_time;
    headless_key('q', third_key + 20);  // while BLACK's first search runs
    type_when_asked("x");               // ends "Game over"
    type_when_asked("P");
    WatchingHost watcher;
    ASSERT_TRUE(watcher.run([] { run_start_menu(game_board, game_level, computer_first); }));

    const Moment* over = nullptr;
    for (const Moment& moment : watcher.moments)
        if (moment.wait_ms == 0 && moment.message == shown("       Game over       ")) over = &moment;
    ASSERT_NE(over, nullptr);
    int black = 0, white = 0;
    for (const char c : over->board) black += c == 'B', white += c == 'W';
    EXPECT_EQ(black, 4);  // BLACK's first move drawn, not played, and no other
    EXPECT_EQ(white, 1);
    // The search took its time to the end before the key was looked at.
    uint64_t busy = 0;
    for (const BusyTime& time : headless_busy_times()) busy += time.milliseconds;
    EXPECT_GT(busy, 100u);
}
