// What the game-control tests share: a scratch current directory (so no
// saved game lands in the source tree), a headless PC in text mode with the
// game screen drawn, keys typed one at a time as the game asks for them, and
// readers for the message line, the score lines and the board on screen.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "engine/board.h"
#include "engine_positions.h"
#include "engine/evaluation.h"
#include "game/game_loop.h"
#include "game/game_record.h"
#include "game/game_state.h"
#include "game/setup_editor.h"
#include "platform/emulated/host.h"
#include "platform/emulated/machine.h"
#include "platform/emulated/headless_host.h"
#include "screen/layout.h"
#include "screen/render.h"
#include "screen/video.h"
#include "support/forwarding_host.h"

namespace game_test {

// Far enough apart that the game is always waiting for a key when the next
// one arrives: no wait of the game between two key reads is this long.
constexpr uint64_t KEY_GAP_MS = 1000000;

// Types the keys one at a time, each after the previous one has been waited
// for, starting after everything already scripted.
inline uint64_t next_key_time = 0;
inline void type_when_asked(const std::string& keys) {
    if (next_key_time < headless_now_ms()) next_key_time = headless_now_ms();
    for (const char key : keys) {
        next_key_time += KEY_GAP_MS;
        headless_key(static_cast<uint8_t>(key), next_key_time);
    }
}
inline void extended_when_asked(uint8_t scan_code) {
    if (next_key_time < headless_now_ms()) next_key_time = headless_now_ms();
    next_key_time += KEY_GAP_MS;
    headless_extended_key(scan_code, next_key_time);
}

// The board as the text-mode screen shows it, in the same form.
inline std::string screen_board_rows() {
    std::string text;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const uint8_t glyph = text_char_at(4 * column + 5, 2 * row + 4);
            text += glyph == 219 ? 'W' : glyph == 176 ? 'B' : glyph == 250 ? '.' : '?';
        }
        text += '\n';
    }
    return text;
}

// The squares with a whole frame around them on the text-mode screen, as
// "34 43 ..." in ascending order.
inline std::string screen_frames() {
    std::string text;
    for (int row = 1; row <= 8; ++row) {
        for (int column = 1; column <= 8; ++column) {
            const int x = 4 * column + 5, y = 2 * row + 4;
            if (text_char_at(x, y - 1) == ' ' || text_char_at(x, y + 1) == ' ' ||
                text_char_at(x - 2, y) == ' ' || text_char_at(x + 2, y) == ' ')
                continue;
            if (!text.empty()) text += ' ';
            text += std::to_string(row * 10 + column);
        }
    }
    return text;
}

inline std::string screen_text(int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(text_char_at(column + i, row));
    return text;
}
inline std::string message_line() { return screen_text(MESSAGE_COLUMN, MESSAGE_ROW, MESSAGE_WIDTH); }
// A message as it stands on the line once written over a longer one: 24
// columns, blank-padded.
inline std::string shown(const std::string& message) {
    std::string text = message;
    text.resize(24, ' ');
    return text;
}
// A pause as WatchingHost::pauses() lists it.
inline std::string pause(uint32_t milliseconds, const std::string& message) {
    return std::to_string(milliseconds) + " " + shown(message);
}
inline std::string score_lines() { return screen_text(70, 7, 2) + "/" + screen_text(70, 8, 2); }

inline std::vector<uint8_t> record_bytes(const GameRecord& record) {
    return std::vector<uint8_t>(record.byte, record.byte + RECORD_SIZE);
}
inline GameRecord record_with_setup(const Board& board, int16_t level) {
    GameRecord record;
    start_fresh_record(record, level);
    write_setup(board, record);
    return record;
}

// Runs a piece of the game on the headless PC; true when it returned by
// itself rather than running out of keys or time.
inline bool run_piece(void (*piece)()) { return headless_run(piece).end == RunEnd::RETURNED; }

// What the screen showed whenever the game paused or waited for a key.
struct Moment {
    uint32_t wait_ms;  // 0 for a key wait
    std::string message;
    std::string board;
    std::string scores;
    std::string frames;
};

// Notes the screen at every pause and key wait, so what stood on it only
// for a while can be checked.
class WatchingHost final : public ForwardingHost {
public:
    std::vector<Moment> moments;

    void pass_time(Machine& pc, uint32_t milliseconds) override {
        note(milliseconds);
        ForwardingHost::pass_time(pc, milliseconds);
    }
    void wait_for_input(Machine& pc) override {
        note(0);
        ForwardingHost::wait_for_input(pc);
    }

    // The moments of pauses only, as "ms message".
    std::vector<std::string> pauses() const {
        std::vector<std::string> list;
        for (const Moment& moment : moments) {
            if (moment.wait_ms != 0) list.push_back(std::to_string(moment.wait_ms) + " " + moment.message);
        }
        return list;
    }

private:
    void note(uint32_t milliseconds) {
        moments.push_back(
            {milliseconds, message_line(), screen_board_rows(), score_lines(), screen_frames()});
    }
};

// A fresh headless PC in text mode with sound, a new game at level 2 on the
// screen with the in-game menu, inside a scratch current directory.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_directory_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvel-game-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch_directory_ = pattern;
        std::filesystem::current_path(scratch_directory_);

        headless_reset(3);
        headless_set_time_limit(UINT64_MAX / 2);
        next_key_time = 0;
        reset_game_state({.text_mode = 1, .sound_on = 1, .video_mode = MODE_TEXT_COLOUR});
        set_video_mode();
        start_new_game();
        draw_game_screen(game_board, game_level);
        show_options_menu();
    }

    void TearDown() override {
        std::filesystem::current_path(previous_directory_);
        std::filesystem::remove_all(scratch_directory_);
    }

    // Puts a position on the board and the screen, recorded as a set-up.
    void set_position(const Board& board) {
        game_board = board;
        game_record = record_with_setup(board, game_level);
        redraw_board(game_board);
    }

    std::filesystem::path previous_directory_;
    std::filesystem::path scratch_directory_;
};

}  // namespace game_test
