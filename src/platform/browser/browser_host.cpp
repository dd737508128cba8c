// The browser host. The program runs on the page's main thread; each wait
// unwinds it (Asyncify) and hands the thread back to the browser until a
// timer or a key resumes it, so keys, painting and sound happen only there.
#include "platform/browser/browser_host.h"

#include <emscripten.h>

#include <cstdint>
#include <cstring>
#include <ctime>

#include "platform/browser/page_picture.h"
#include "platform/browser/page_text.h"
#include "platform/emulated/host.h"
#include "platform/emulated/machine.h"
#include "platform/emulated/alt_keys.h"
#include "platform/emulated/clock_pace.h"
#include "platform/emulated/key_test_pace.h"
#include "platform/pc/scan_codes.h"

// The page's side, in site/quorvel_page.js. The bodies are JavaScript,
// which clang-format would break.
// clang-format off
EM_JS(void, page_show, (const void* pixels, int width, int height), {
    Quorvel.show(HEAPU8.subarray(pixels, pixels + width * height * 4), width, height);
});
EM_JS(int, page_take_key, (), { return Quorvel.takeKey(); });
// A press on the picture: x * 256 + y of its point in the PC pointer's
// 640 x 200 space, or -1.
EM_JS(int, page_take_press, (), { return Quorvel.takePress(); });
EM_JS(void, page_speaker, (int hertz), { Quorvel.speaker(hertz); });
EM_JS(int, page_cycles, (), { return Quorvel.cycles; });
EM_JS(void, page_ended, (int code), { Quorvel.ended(code); });
EM_JS(void, page_screen_text, (const char* text), { Quorvel.screenText(UTF8ToString(text)); });
EM_JS(void, page_screen_shown, (const char* text), { Quorvel.screenShown(UTF8ToString(text)); });
// Resolve after the milliseconds, or at the first key when keys_end_it.
EM_ASYNC_JS(void, page_sleep, (double milliseconds, int keys_end_it),
            { await Quorvel.sleep(milliseconds, keys_end_it != 0); });
EM_ASYNC_JS(void, page_wait_for_key, (), { await Quorvel.waitForKey(); });
// A program that has ended stays unwound for good: nothing of it runs again
// until the page starts it afresh.
EM_ASYNC_JS(void, page_halt, (), { await new Promise(() => {}); });
// clang-format on

namespace {

// What the page's script hands over for a key (NAMED_KEY and ALT_KEY in
// site/quorvel_page.js): below PAGE_NAMED_KEY a byte for the keyboard buffer.
constexpr int PAGE_NAMED_KEY = 0x100;
constexpr int PAGE_ALT_KEY = 0x200;
// The script's NAMED_KEYS, in its order.
constexpr uint8_t PAGE_NAMED_SCAN_CODES[] = {SCAN_UP,     SCAN_DOWN,  SCAN_LEFT,    SCAN_RIGHT,
                                             SCAN_HOME,   SCAN_END,   SCAN_PAGE_UP, SCAN_PAGE_DOWN,
                                             SCAN_INSERT, SCAN_DELETE};

void push_page_key(Machine& pc, int key) {
    if (key < PAGE_NAMED_KEY) {
        machine_push_key(pc, static_cast<uint8_t>(key));
    } else if (key < PAGE_ALT_KEY) {
        const int named = key - PAGE_NAMED_KEY;
        if (named < int(sizeof PAGE_NAMED_SCAN_CODES))
            machine_push_extended_key(pc, PAGE_NAMED_SCAN_CODES[named]);
    } else if (const uint8_t scan_code = alt_scan_code(static_cast<uint32_t>(key - PAGE_ALT_KEY))) {
        machine_push_extended_key(pc, scan_code);
    }
}

// Outside the host, whose constructor would clear all of its megabyte
// before main; zeroed storage is all it needs.
Picture the_picture;

class BrowserHost final : public Host {
public:
    void present(Machine& pc) override {
        pc.video_dirty = false;
        paint_picture(pc, the_picture);
        page_show(the_picture.pixels, PICTURE_WIDTH, the_picture.height);
        speak(pc);
        offer(pc);
    }

    // Real time catches up with the PC's clock, as on the other live hosts:
    // painting falls inside a search's time, and a wait lasts its time.
    void pass_time(Machine& pc, uint32_t milliseconds) override {
        clock_.begin_wait(pc, milliseconds);
        sleep_until_due(pc);
    }

    void pass_busy_time(Machine& pc, uint32_t) override {
        if (!clock_.late(pc)) sleep_until_due(pc);
        take_keys(pc);
    }

    void wait_for_input(Machine& pc) override {
        take_keys(pc);
        while (!machine_has_input(pc)) {
            page_wait_for_key();
            take_keys(pc);
        }
        clock_.restart(pc);
    }

    void poll_input(Machine& pc) override {
        take_keys(pc);
        if (!machine_has_input(pc)) {
            const int pause = pace_.begin_test();
            if (pause > 0) {
                page_sleep(pause, 1);
                take_keys(pc);
                clock_.restart(pc);
            }
            pace_.end_test(machine_has_input(pc));
        }
    }

    void speaker(Machine&, uint16_t hertz) override { page_speaker(hertz); }

    void mode_set(Machine&) override {}

    uint32_t calendar_seconds() override { return static_cast<uint32_t>(std::time(nullptr)); }

    [[noreturn]] void end_program(Machine& pc, uint8_t code) override {
        show_screen(pc);
        page_speaker(0);
        page_ended(code);
        for (;;) page_halt();
    }

    // Real time and the PC's clock start together as the program starts.
    void start_clock() { clock_.restart(machine()); }

    TextArea spoken{0, 0, 0, 0};

private:
    char said_[SCREEN_TEXT_SIZE] = {};
    char shown_[SCREEN_TEXT_SIZE] = {};
    ClockPace clock_;
    KeyTestPace pace_;

    void sleep_until_due(Machine& pc) {
        const int left = clock_.ms_until_due(pc);
        if (left > 0) page_sleep(left, 0);
        take_keys(pc);
    }

    // The spoken area's text goes to the page's live region when it changed.
    void speak(const Machine& pc) {
        if (spoken.width == 0) return;
        char text[SCREEN_TEXT_SIZE];
        read_screen_text(pc, spoken, text);
        if (std::strcmp(text, said_) == 0) return;
        std::memcpy(said_, text, sizeof said_);
        page_screen_text(text);
    }

    // The whole screen's text goes to the page when it changed: the page
    // offers the commands the screen shows as controls of its own.
    void offer(const Machine& pc) {
        char text[SCREEN_TEXT_SIZE];
        read_screen_text(pc, TextArea{0, 0, TEXT_COLUMNS, TEXT_ROWS}, text);
        if (std::strcmp(text, shown_) == 0) return;
        std::memcpy(shown_, text, sizeof shown_);
        page_screen_shown(text);
    }

    // Presses on the picture and keys typed on the page since the last look
    // go into the machine; a buffer without room leaves the rest with the
    // page for later. The page's speed control takes effect here too.
    static void take_keys(Machine& pc) {
        pc.cycles_per_ms = page_speed();
        while (pc.press_count < PRESS_BUFFER_SIZE) {
            const int press = page_take_press();
            if (press < 0) break;
            machine_push_press(pc, press / 256, press % 256);
        }
        while (machine_keys_held(pc) < KEY_BUFFER_KEYS) {
            const int key = page_take_key();
            if (key < 0) return;
            push_page_key(pc, key);
        }
    }
};

BrowserHost the_host;

}  // namespace

Host& browser_host() {
    the_host.start_clock();
    return the_host;
}

void speak_screen_area(TextArea area) { the_host.spoken = area; }

// The page forwards a held key's repeats only while the program has taken
// every key before them, so a key held down never queues up work.
extern "C" EMSCRIPTEN_KEEPALIVE int quorvel_keys_waiting() { return machine().key_count; }

uint32_t page_speed() { return static_cast<uint32_t>(page_cycles()); }
