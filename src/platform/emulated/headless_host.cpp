// The headless host: virtual time, scripted keys, a log of tones, and the
// screen read back as text or pixels. Nothing here sleeps.
#include "headless_host.h"

#include <deque>
#include <fstream>
#include <stdexcept>

#include "cp437.h"
#include "host.h"
#include "machine.h"
#include "video_memory.h"

namespace {

constexpr uint64_t DEFAULT_TIME_LIMIT_MS = 60ull * 60 * 1000;

// Thrown from the host to leave the program at the point where it ended or
// got stuck; headless_run catches it. The game holds no resources, so
// unwinding through it loses nothing.
class RunStopped : public std::runtime_error {
public:
    RunStopped(RunEnd why, uint8_t code, const char* what)
        : std::runtime_error(what), end(why), exit_code(code) {}
    RunEnd end;
    uint8_t exit_code;
};

// A key, or a press of the pointer at a point of its 640 x 200 space.
struct ScriptedKey {
    uint8_t key;
    uint64_t at_ms;
    bool press = false;
    int press_x = 0;
    int press_y = 0;
};

class HeadlessHost final : public Host {
public:
    uint64_t now_ms = 0;
    uint32_t start_seconds = 0;
    uint64_t time_limit_ms = DEFAULT_TIME_LIMIT_MS;
    uint32_t idle_polls = 0;
    std::deque<ScriptedKey> script;
    std::vector<Tone> tones;
    bool tone_sounding = false;
    std::vector<uint32_t> waits;
    std::vector<BusyTime> busy_times;

    void present(Machine& pc) override { pc.video_dirty = false; }

    void pass_time(Machine& pc, uint32_t milliseconds) override {
        waits.push_back(milliseconds);
        advance_to(now_ms + milliseconds);
        deliver_due_keys(pc);
    }

    void pass_busy_time(Machine& pc, uint32_t milliseconds) override {
        busy_times.push_back(BusyTime{now_ms, milliseconds, !pc.video_dirty});
        advance_to(now_ms + milliseconds);
        deliver_due_keys(pc);
    }

    void wait_for_input(Machine& pc) override {
        deliver_due_keys(pc);
        if (machine_has_input(pc)) return;
        if (script.empty()) {
            throw RunStopped(RunEnd::OUT_OF_KEYS, 0,
                             "the program waited for a key with none left in the script");
        }
        advance_to(script.front().at_ms);
        deliver_due_keys(pc);
    }

    void poll_input(Machine& pc) override {
        deliver_due_keys(pc);
        if (machine_has_input(pc)) return;
        // A program that only ever tests for a key would wait for ever on a
        // clock that never moves; after enough tests treat it as a key wait.
        if (++idle_polls >= HEADLESS_SPIN_POLLS) {
            idle_polls = 0;
            wait_for_input(pc);
        }
    }

    void speaker(Machine&, uint16_t hertz) override {
        close_tone();
        if (hertz != 0) {
            tones.push_back(Tone{now_ms, hertz, 0});
            tone_sounding = true;
        }
    }

    void mode_set(Machine&) override {}

    uint32_t calendar_seconds() override { return static_cast<uint32_t>(start_seconds + now_ms / 1000); }

    [[noreturn]] void end_program(Machine&, uint8_t code) override {
        throw RunStopped(RunEnd::EXITED, code, "the program ended");
    }

    void close_tone() {
        if (!tone_sounding) return;
        tones.back().duration_ms = now_ms - tones.back().start_ms;
        tone_sounding = false;
    }

private:
    void advance_to(uint64_t time_ms) {
        if (time_ms > now_ms) {
            now_ms = time_ms;
            idle_polls = 0;
        }
        if (now_ms > time_limit_ms) {
            throw RunStopped(RunEnd::OUT_OF_TIME, 0, "the virtual clock passed the time limit");
        }
    }

    // Keys and presses whose time has come go into the machine in script
    // order. When a buffer is full the rest wait, as if the typist paused.
    void deliver_due_keys(Machine& pc) {
        while (!script.empty() && script.front().at_ms <= now_ms) {
            const ScriptedKey& next = script.front();
            if (next.press ? pc.press_count == PRESS_BUFFER_SIZE : !machine_push_key(pc, next.key)) return;
            if (next.press) machine_push_press(pc, next.press_x, next.press_y);
            script.pop_front();
            idle_polls = 0;
        }
    }
};

HeadlessHost the_host;

}  // namespace

void headless_reset(uint8_t start_mode, uint32_t start_seconds) {
    machine_reset(start_mode);
    set_display_forced_text(false);
    the_host = HeadlessHost{};
    the_host.start_seconds = start_seconds;
    set_host(&the_host);
}

void headless_set_time_limit(uint64_t limit_ms) { the_host.time_limit_ms = limit_ms; }

void headless_key(uint8_t key, uint64_t at_ms) { the_host.script.push_back({key, at_ms}); }

void headless_type(const std::string& keys, uint64_t at_ms) {
    for (const char key : keys) headless_key(static_cast<uint8_t>(key), at_ms);
}

void headless_extended_key(uint8_t scan_code, uint64_t at_ms) {
    headless_key(0, at_ms);
    headless_key(scan_code, at_ms);
}

void headless_press(int x, int y, uint64_t at_ms) { the_host.script.push_back({0, at_ms, true, x, y}); }

size_t headless_keys_left() { return the_host.script.size() + machine().key_count + machine().press_count; }

uint64_t headless_now_ms() { return the_host.now_ms; }

const std::vector<Tone>& headless_tones() {
    // A tone still sounding is reported as long as it has lasted so far.
    if (the_host.tone_sounding) {
        the_host.tones.back().duration_ms = the_host.now_ms - the_host.tones.back().start_ms;
    }
    return the_host.tones;
}

const std::vector<uint32_t>& headless_waits() { return the_host.waits; }

const std::vector<BusyTime>& headless_busy_times() { return the_host.busy_times; }

void headless_clear_logs() {
    // A tone still sounding stays in the log, so switching it off later
    // still finds it.
    if (the_host.tone_sounding) {
        const Tone sounding = the_host.tones.back();
        the_host.tones.assign(1, sounding);
    } else {
        the_host.tones.clear();
    }
    the_host.waits.clear();
    the_host.busy_times.clear();
}

RunResult headless_run(void (*entry)()) {
    set_host(&the_host);
    try {
        entry();
    } catch (const RunStopped& stop) {
        return RunResult{stop.end, stop.exit_code};
    }
    return RunResult{RunEnd::RETURNED, 0};
}

std::vector<std::string> text_snapshot() {
    const Machine& pc = machine();
    std::vector<std::string> lines;
    for (uint8_t row = 0; row < TEXT_ROWS; ++row) {
        std::string line;
        for (uint8_t column = 0; column < TEXT_COLUMNS; ++column) {
            uint8_t code = cell_character(pc, column, row);
            // In mode 6 a drawing that is no character shows as a shade.
            if (code == 0 && is_graphics_mode(pc.mode)) code = 177;
            append_cp437_utf8(line, code);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> pixel_snapshot() {
    const Machine& pc = machine();
    std::vector<std::string> lines;
    if (!is_graphics_mode(pc.mode)) return lines;
    for (uint16_t y = 0; y < CGA_HEIGHT; ++y) {
        std::string line(CGA_WIDTH, '.');
        for (uint16_t x = 0; x < CGA_WIDTH; ++x) {
            if (read_pixel(pc, x, y)) line[x] = '#';
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string pbm_image() {
    const Machine& pc = machine();
    if (!is_graphics_mode(pc.mode)) return {};
    // PBM's 1 is black; the screen's colour 1 is white, so the bits flip.
    std::string image = "P4\n640 200\n";
    for (uint16_t y = 0; y < CGA_HEIGHT; ++y) {
        const uint8_t* line = pc.video + pixel_line_offset(y);
        for (uint16_t byte = 0; byte < CGA_WIDTH / 8; ++byte) {
            image += static_cast<char>(static_cast<uint8_t>(~line[byte]));
        }
    }
    return image;
}

bool write_pbm(const std::string& path) {
    const std::string image = pbm_image();
    if (image.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(image.data(), static_cast<std::streamsize>(image.size()));
    return static_cast<bool>(file.flush());
}

uint8_t text_char_at(int column, int row) {
    if (column < 1 || column > TEXT_COLUMNS || row < 1 || row > TEXT_ROWS) return 0;
    return cell_character(machine(), static_cast<uint8_t>(column - 1), static_cast<uint8_t>(row - 1));
}

bool cursor_visible() {
    const Machine& pc = machine();
    return !is_graphics_mode(pc.mode) && pc.cursor_column < TEXT_COLUMNS && pc.cursor_row < TEXT_ROWS;
}

int pixel_at(int x, int y) {
    const Machine& pc = machine();
    if (pc.mode != MODE_CGA_HIRES || x < 0 || x >= CGA_WIDTH || y < 0 || y >= CGA_HEIGHT) return 0;
    return read_pixel(pc, static_cast<uint16_t>(x), static_cast<uint16_t>(y));
}
