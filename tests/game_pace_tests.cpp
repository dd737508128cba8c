// The emulated PC's speed: a search takes the time its work costs on the PC
// of the game's time, with each candidate's frame on the screen meanwhile,
// and nothing at full speed; a key typed during a two-level game's search
// is taken once the search is over.
#include "game_support.h"

#include <set>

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
        headless_clear_logs();
        const SearchTaken taken = timed_search(board, 3);
        EXPECT_EQ(taken.searches, 1u);
        EXPECT_GT(taken.nodes, 4u);
        EXPECT_EQ(taken.frames, 8u);  // each of the four drawn and erased
        EXPECT_EQ(taken.elapsed_ms, taken.cycles / cycles) << cycles;
        EXPECT_EQ(machine().cycles_owed, taken.cycles % cycles);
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
