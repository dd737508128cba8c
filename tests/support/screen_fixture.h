// A fresh headless PC with the game's display set up, for the tests that
// draw on the screen directly (video, board rendering, layout).
#pragma once
#include <cstdint>

#include "platform/emulated/headless_host.h"
#include "platform/emulated/machine.h"
#include "screen/video.h"

constexpr int16_t BOTH_MODES[] = {1, 0};  // text, then graphics

inline const char* mode_name(int16_t mode) { return mode == 1 ? "text" : "graphics"; }

// Silent, in text mode (1) or graphics (0), the screen cleared as the game
// clears it; the machine starts in start_mode, the mode the game finds.
inline void fresh_pc(int16_t in_text_mode, uint8_t start_mode = MODE_TEXT_COLOUR) {
    headless_reset(start_mode);
    text_mode = in_text_mode;
    sound_on = 0;
    saved_video_mode = get_video_mode();
    set_video_mode();
}
