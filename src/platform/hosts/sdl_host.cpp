// The window host: the emulated PC's CGA screen in an SDL2 window shaped like
// a PC monitor (4:3, so each of the 200 lines is 2.4 pixels tall for every
// pixel of width), keys from the window, and the speaker through SDL audio.
#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/emulated/font8x8.h"
#include "platform/emulated/machine.h"
#include "platform/emulated/video_memory.h"
#include "platform/emulated/alt_keys.h"
#include "platform/hosts/live_audio.h"
#include "platform/hosts/live_host.h"
#include "platform/hosts/host_openers.h"
#include "platform/hosts/live_stderr.h"
#include "platform/hosts/sharp_scale.h"
#include "platform/pc/scan_codes.h"

namespace {

constexpr int MONITOR_WIDTH = 640;  // the logical 4:3 picture the screen fills
constexpr int MONITOR_HEIGHT = 480;
constexpr uint8_t LIT = 255;
constexpr uint8_t DARK = 0;

char failure[160];

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && value[0] != 0;
}

const char* remember_failure(const char* what) {
    std::snprintf(failure, sizeof failure, "%s: %s", what, SDL_GetError());
    return failure;
}

// PC scan codes of the window's keys that arrive as 0 and then the code.
int scan_code(SDL_Keycode key, bool num_lock) {
    switch (key) {
    case SDLK_UP: return SCAN_UP;
    case SDLK_DOWN: return SCAN_DOWN;
    case SDLK_LEFT: return SCAN_LEFT;
    case SDLK_RIGHT: return SCAN_RIGHT;
    case SDLK_HOME: return SCAN_HOME;
    case SDLK_END: return SCAN_END;
    case SDLK_PAGEUP: return SCAN_PAGE_UP;
    case SDLK_PAGEDOWN: return SCAN_PAGE_DOWN;
    case SDLK_INSERT: return SCAN_INSERT;
    case SDLK_DELETE: return SCAN_DELETE;
    default: break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F10) return SCAN_F1 + int(key - SDLK_F1);
    // With Num Lock on the keypad types digits, which come as text.
    if (num_lock) return -1;
    switch (key) {
    case SDLK_KP_8: return SCAN_UP;
    case SDLK_KP_2: return SCAN_DOWN;
    case SDLK_KP_4: return SCAN_LEFT;
    case SDLK_KP_6: return SCAN_RIGHT;
    case SDLK_KP_7: return SCAN_HOME;
    case SDLK_KP_1: return SCAN_END;
    case SDLK_KP_9: return SCAN_PAGE_UP;
    case SDLK_KP_3: return SCAN_PAGE_DOWN;
    case SDLK_KP_0: return SCAN_INSERT;
    case SDLK_KP_PERIOD: return SCAN_DELETE;
    default: return -1;
    }
}

// Twice the logical picture, or one and a half times, or once: the largest
// that fits the screen with room for a title bar.
SDL_Point first_window_size() {
    SDL_Point size{MONITOR_WIDTH, MONITOR_HEIGHT};
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return size;
    for (int half_steps : {3, 4}) {
        const int width = MONITOR_WIDTH * half_steps / 2;
        const int height = MONITOR_HEIGHT * half_steps / 2;
        if (width <= usable.w && height + 40 <= usable.h) size = SDL_Point{width, height};
    }
    return size;
}

// The window goes with the process when the program ends, as the X server or
// compositor removes a leaving client's windows. Taking it down through SDL
// first races SDL's second X connection, whose wake-up message can reach the
// window after it is gone and end the game with an error.
class WindowHost final : public LiveHost {
public:
    const char* start(bool with_sound) override {
        // Ctrl+C in the terminal the game was started from ends it at once,
        // as Ctrl+Break did, even in the middle of a search.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Without a display named, SDL would still find a back end that
        // draws where nobody looks (offscreen), or take over the machine's
        // own screen from under a remote session (KMSDRM).
        const bool driver_chosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
        if (!driver_chosen && !named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
            return "no display: DISPLAY is not set";
        }
        // The window's class is the desktop entry's name, so docks and task
        // bars put the window under the menu entry it was started from. A
        // class the player set for SDL programs stays theirs.
        setenv("SDL_VIDEO_X11_WMCLASS", QUORVEL_DESKTOP_ID, 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", QUORVEL_DESKTOP_ID, 0);
        {
            QuietStderr quiet;
            if (SDL_Init(SDL_INIT_VIDEO) != 0) return remember_failure("no display");
        }
        const char* driver = SDL_GetCurrentVideoDriver();
        if (!driver_chosen && driver != nullptr &&
            (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
            SDL_Quit();
            return "no display to show a window on";
        }
        const SDL_Point size = first_window_size();
        window = SDL_CreateWindow("Quorvel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                  SDL_WINDOW_RESIZABLE);
        if (window == nullptr) return fail("no window");
        // Narrower than the CGA screen, whole pixel columns would drop out and
        // the 8-pixel text would become unreadable.
        SDL_SetWindowMinimumSize(window, MONITOR_WIDTH, MONITOR_HEIGHT);
        // The picture is drawn by the processor into the window's own
        // surface, only where it changed, and handed to the display as it
        // is: no renderer, so no GPU driver's hundred megabytes, and no
        // present that waits for the display's refresh in the middle of a
        // search (the PC's clock would then run late).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!lay_out()) return fail("no window surface");
        // Letters, digits and the space come as text, so the keyboard's
        // layout and Shift are the system's business.
        SDL_StartTextInput();
        if (with_sound) live_audio_open();
        return nullptr;
    }

    void present(Machine& pc) override {
        pc.video_dirty = false;
        paint(pc);
        show_changes();
    }

    void mode_set(Machine&) override {}

private:
    SDL_Window* window = nullptr;
    SDL_Surface* drawn = nullptr;  // the window's picture, ARGB, as large as the window
    SharpScale scale;
    uint8_t pixels[CGA_HEIGHT][CGA_WIDTH] = {};  // the CGA screen's brightness
    uint8_t shown[CGA_HEIGHT][CGA_WIDTH] = {};   // ... as the window shows it
    bool full_screen = false;
    uint8_t alt_scan = 0;  // an Alt key whose text may still come

    const char* fail(const char* what) {
        const char* why = remember_failure(what);
        close();
        return why;
    }

    void close() {
        live_audio_close();
        if (drawn != nullptr) SDL_FreeSurface(drawn);
        if (window != nullptr) SDL_DestroyWindow(window);
        drawn = nullptr;
        window = nullptr;
        SDL_Quit();
    }

    void paint(const Machine& pc) {
        if (is_graphics_mode(pc.mode)) {
            uint32_t line[CGA_WIDTH];
            for (uint16_t y = 0; y < CGA_HEIGHT; ++y) {
                cga_line_pixels(pc, y, LIT, DARK, line);
                for (int x = 0; x < CGA_WIDTH; ++x) pixels[y][x] = static_cast<uint8_t>(line[x]);
            }
            return;
        }
        // A text mode, drawn in the BIOS's 8 x 8 cells (the game shows one
        // only for the moment between restoring the mode and ending).
        for (uint8_t row = 0; row < TEXT_ROWS; ++row) {
            for (uint8_t column = 0; column < TEXT_COLUMNS; ++column) {
                const uint8_t* glyph = font_glyph(pc.video[text_cell_offset(column, row)]);
                for (int line = 0; line < 8; ++line) {
                    uint8_t* out = &pixels[row * 8 + line][column * 8];
                    for (int bit = 0; bit < 8; ++bit) out[bit] = (glyph[line] >> (7 - bit)) & 1 ? LIT : DARK;
                }
            }
        }
    }

    // The window's surface and the picture's place in it, after a resize
    // (or at the start); false where the window has no surface.
    bool lay_out() {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr) return false;
        if (drawn == nullptr || drawn->w != surface->w || drawn->h != surface->h) {
            if (drawn != nullptr) SDL_FreeSurface(drawn);
            drawn = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (drawn == nullptr) return false;
        }
        const SDL_Rect monitor = monitor_area();
        scale.set_area(CGA_WIDTH, CGA_HEIGHT, ScaleRect{monitor.x, monitor.y, monitor.w, monitor.h},
                       drawn->pitch / 4);
        return true;
    }

    // The whole window afresh: black around the 4:3 picture.
    void show() {
        if (!lay_out()) return;
        SDL_FillRect(drawn, nullptr, SDL_MapRGB(drawn->format, 0, 0, 0));
        scale.draw(&pixels[0][0], ScaleRect{0, 0, CGA_WIDTH, CGA_HEIGHT},
                   static_cast<uint32_t*>(drawn->pixels));
        std::memcpy(shown, pixels, sizeof shown);
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr) return;
        SDL_BlitSurface(drawn, nullptr, surface, nullptr);
        SDL_UpdateWindowSurface(window);
    }

    // What changed since the last picture, each run of changed lines as one
    // rectangle as wide as its changes.
    void show_changes() {
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (surface == nullptr || drawn == nullptr || surface->w != drawn->w || surface->h != drawn->h) {
            show();
            return;
        }
        SDL_Rect rects[CGA_HEIGHT];
        int count = 0;
        for (int y = 0; y < CGA_HEIGHT;) {
            int first = CGA_WIDTH, last = -1, end = y;
            for (; end < CGA_HEIGHT && std::memcmp(pixels[end], shown[end], CGA_WIDTH) != 0; ++end) {
                for (int x = 0; x < CGA_WIDTH; ++x) {
                    if (pixels[end][x] == shown[end][x]) continue;
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
                std::memcpy(shown[end], pixels[end], CGA_WIDTH);
            }
            if (end == y) {
                ++y;
                continue;
            }
            const ScaleRect done = scale.draw(&pixels[0][0], ScaleRect{first, y, last - first + 1, end - y},
                                              static_cast<uint32_t*>(drawn->pixels));
            SDL_Rect rect{done.x, done.y, done.width, done.height};
            SDL_BlitSurface(drawn, &rect, surface, &rect);
            rects[count++] = rect;
            y = end;
        }
        if (count > 0) SDL_UpdateWindowSurfaceRects(window, rects, count);
    }

    // The largest 4:3 area the window holds, in its middle.
    SDL_Rect monitor_area() const {
        const int width = drawn != nullptr ? drawn->w : MONITOR_WIDTH;
        const int height = drawn != nullptr ? drawn->h : MONITOR_HEIGHT;
        int shown_width = width;
        int shown_height = width * 3 / 4;
        if (shown_height > height) {
            shown_height = height;
            shown_width = height * 4 / 3;
        }
        return SDL_Rect{(width - shown_width) / 2, (height - shown_height) / 2, shown_width, shown_height};
    }

    void take_input(Machine& pc, int timeout_ms) override {
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout_ms) == 0) return;
        do {
            handle(pc, event);
        } while (SDL_PollEvent(&event) != 0);
        take_alt_key(pc);
    }

    // Alt with a letter or a digit is the PC's extended key, 0 and a scan
    // code. Its text event follows the key's own (SDL sends both at once)
    // and is the same character; where Alt is AltGr and makes another
    // character of the key (AltGr+Q is @ on a German keyboard), that
    // character is the key.
    void take_alt_key(Machine& pc) {
        if (alt_scan != 0) machine_push_extended_key(pc, alt_scan);
        alt_scan = 0;
    }

    bool is_alt_text(const char* text) const {
        return text[0] != 0 && text[1] == 0 && alt_scan_code(uint8_t(text[0])) == alt_scan;
    }

    void handle(Machine& pc, const SDL_Event& event) {
        if (alt_scan != 0) {
            const bool text = event.type == SDL_TEXTINPUT;
            const bool its_text = text && is_alt_text(event.text.text);
            if (text && !its_text) alt_scan = 0;
            take_alt_key(pc);
            if (its_text) return;
        }
        switch (event.type) {
        case SDL_QUIT: end_program(pc, 0);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                show();
            }
            return;
        case SDL_TEXTINPUT:
            for (const char* text = event.text.text; *text != 0; ++text) {
                const auto byte = static_cast<uint8_t>(*text);
                if (byte >= 0x20 && byte < 0x7F) machine_push_key(pc, byte);
            }
            return;
        case SDL_KEYDOWN: take_key(pc, event.key.keysym); return;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) take_press(pc, event.button.x, event.button.y);
            return;
        default: return;
        }
    }

    // A click (or a touch, which SDL also reports as the left button) at a
    // window position: back through the window's pixels to the surface's
    // (they differ on a high-density screen), then through the 4:3 area to
    // the PC pointer's 640 x 200 point under it. Outside the area it is no
    // press.
    void take_press(Machine& pc, int x, int y) {
        int window_width = 0, window_height = 0, output_width = 0, output_height = 0;
        SDL_GetWindowSize(window, &window_width, &window_height);
        if (drawn != nullptr) {
            output_width = drawn->w;
            output_height = drawn->h;
        }
        if (window_width <= 0 || window_height <= 0) return;
        const long output_x = long(x) * output_width / window_width;
        const long output_y = long(y) * output_height / window_height;
        const SDL_Rect monitor = monitor_area();
        if (output_x < monitor.x || output_y < monitor.y || monitor.w <= 0 || monitor.h <= 0) return;
        const long pointer_x = (output_x - monitor.x) * POINTER_WIDTH / monitor.w;
        const long pointer_y = (output_y - monitor.y) * POINTER_HEIGHT / monitor.h;
        machine_push_press(pc, int(pointer_x), int(pointer_y));
    }

    void take_key(Machine& pc, const SDL_Keysym& key) {
        const bool alt = (key.mod & KMOD_ALT) != 0;
        const bool ctrl = (key.mod & KMOD_CTRL) != 0;
        if (alt && (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER)) {
            full_screen = !full_screen;
            SDL_SetWindowFullscreen(window, full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            return;
        }
        if (ctrl && (key.sym == SDLK_c || key.sym == SDLK_PAUSE)) {
            // Ctrl+Break: the game ends as if interrupted from its terminal.
            live_audio_close();
            signal(SIGINT, SIG_DFL);
            raise(SIGINT);
            std::exit(1);
        }
        switch (key.sym) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: machine_push_key(pc, '\r'); return;
        case SDLK_ESCAPE: machine_push_key(pc, 27); return;
        case SDLK_BACKSPACE: machine_push_key(pc, '\b'); return;
        case SDLK_TAB: machine_push_key(pc, '\t'); return;
        default: break;
        }
        if (ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z) {
            machine_push_key(pc, static_cast<uint8_t>(key.sym - SDLK_a + 1));
            return;
        }
        if (alt && key.sym < 0x80 && alt_scan_code(uint32_t(key.sym)) != 0) {
            alt_scan = alt_scan_code(uint32_t(key.sym));
            return;
        }
        const int code = scan_code(key.sym, (key.mod & KMOD_NUM) != 0);
        if (code < 0) return;
        machine_push_extended_key(pc, static_cast<uint8_t>(code));
    }
};

WindowHost window_host;

}  // namespace

Host* open_window_host(bool with_sound, const char** why) {
    return open_live_host(window_host, with_sound, why);
}
