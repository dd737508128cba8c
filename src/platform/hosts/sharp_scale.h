// The CGA picture enlarged into the window "sharp bilinear", a part at a
// time: each CGA pixel is copied whole the largest number of times that
// fits across and down, then the rest of the way is filtered, so every pixel
// keeps the same size and only its edges are blended (nearest pixels all
// the way would give some lines one window pixel more than others, and
// dithered areas would stripe). Only what changed is scaled and sent to
// the display, so a candidate's frame costs the processor next to nothing.
#pragma once
#include <cstdint>
#include <vector>

struct ScaleRect {
    int x, y, width, height;
};

class SharpScale {
public:
    // The picture is source_width x source_height; it fills area (in the
    // target's pixels) of a target target_width pixels across.
    void set_area(int source_width, int source_height, ScaleRect area, int target_width);
    // Writes into target (ARGB, one row every target_width pixels) what the
    // source's rectangle changed covers, and returns that target rectangle.
    // source holds brightness 0 or 255 per pixel.
    ScaleRect draw(const uint8_t* source, ScaleRect changed, uint32_t* target) const;

private:
    struct Tap {
        uint16_t first, second;  // source pixels blended
        uint16_t weight;         // of the second, out of 256
    };
    std::vector<Tap> columns_, rows_;
    int source_width_ = 0;
    ScaleRect area_{0, 0, 0, 0};
    int target_width_ = 0;
    static std::vector<Tap> taps(int source, int shown);
};
