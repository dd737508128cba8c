// The emulated PC's screen as the page shows it: RGBA pixels for a canvas,
// 640 x 200 in the CGA graphics mode and 640 x 400 (8 x 16 cells) in the
// text modes.
#pragma once
#include <cstdint>

struct Machine;

constexpr int PICTURE_WIDTH = 640;
constexpr int PICTURE_MAX_HEIGHT = 400;

struct Picture {
    uint32_t pixels[PICTURE_WIDTH * PICTURE_MAX_HEIGHT];  // RGBA bytes in memory order
    int height;                                           // 200 or 400
};

// Draws what the machine's screen shows now into picture.
void paint_picture(const Machine& pc, Picture& picture);
