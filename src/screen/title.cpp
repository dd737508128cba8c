// The title screen: the credits, then the game's name turning over about its
// horizontal axis (graphics) or standing still (text) until a key is pressed.
#include "platform/pc/pc_keyboard.h"
#include "platform/pc/pc_pointer.h"
#include "platform/pc/pc_timer.h"
#include "platform/pc/pc_video.h"
#include "screen/title.h"
#include "screen/video.h"

namespace {

// Where the 80 x 8 pixel name stands: x = 272 .. 351, y = 74 .. 81, that is
// byte 34 of screen lines 74 (even lines) and 75 (odd lines).
constexpr uint16_t NAME_EVEN_LINES = 0x0BB2;
constexpr uint16_t NAME_ODD_LINES = 0x2BB2;
constexpr uint16_t FRAME_BYTES_PER_LINE = 10;
constexpr uint16_t SCREEN_BYTES_PER_LINE = 80;

constexpr uint16_t FRAME_MS = 200;
constexpr uint16_t PAUSE_MS = 500;

// A frame holds its eight lines in order, which is also line pairs of an even
// and an odd line. Mirrored, screen line L shows frame line 7 - L: the pairs
// come in reverse and each pair's two lines change places.
void draw_frame(int frame, bool mirrored) {
    const uint8_t* image = title_frames[frame];
    for (uint16_t pair = 0; pair < 4; ++pair) {
        int even_line = mirrored ? 7 - 2 * pair : 2 * pair;
        int odd_line = mirrored ? 6 - 2 * pair : 2 * pair + 1;
        for (uint16_t b = 0; b < FRAME_BYTES_PER_LINE; ++b) {
            uint16_t offset = static_cast<uint16_t>(SCREEN_BYTES_PER_LINE * pair + b);
            video_poke(static_cast<uint16_t>(NAME_EVEN_LINES + offset),
                       image[FRAME_BYTES_PER_LINE * even_line + b]);
            video_poke(static_cast<uint16_t>(NAME_ODD_LINES + offset),
                       image[FRAME_BYTES_PER_LINE * odd_line + b]);
        }
    }
}

void show_frame(int frame, bool mirrored) {
    draw_frame(frame, mirrored);
    wait_ms(FRAME_MS);
}

// One full turn over and back: from upright through edge-on to upside
// down, a rest, then back the same way, and a rest.
void turn_name_once() {
    for (int frame = 0; frame <= 4; ++frame) show_frame(frame, false);
    for (int frame = 3; frame >= 0; --frame) show_frame(frame, true);
    wait_ms(PAUSE_MS);
    for (int frame = 0; frame <= 3; ++frame) show_frame(frame, true);
    for (int frame = 4; frame >= 0; --frame) show_frame(frame, false);
    wait_ms(PAUSE_MS);
}

}  // namespace

void show_title_screen() {
    console_print("\n\n\n\n\n\n\n");
    console_print("                          Talvenor presents:\n");
    console_print("                                Quorvel V 2.0\n\n\n");
    console_print("                                Programmed by:\n");
    console_print("                                The Quorvel team\n");
    console_print("                               for MS-DOS and Linux\n\n");
    console_print("                                (c) 2026 The Quorvel team\n\n");
    console_print("                          Press any key to start game\n");

    if (text_mode == 1) {
        set_cursor(36, 11);
        console_print("Quorvel");
        wait_for_key();
    } else {
        // The key is looked at only between turns, so the name always comes
        // to rest upright before the game starts.
        do {
            turn_name_once();
        } while (!key_waiting() && !pointer_press_waiting());
    }
    // Keys typed (or presses made) at the title must not act in the menu
    // that follows.
    while (key_waiting()) read_key();
    PointerPress press;
    while (pointer_press_waiting()) read_pointer_press(press);
}
