// The window's scaling: a part drawn again over the last picture gives the
// picture drawn whole, at any window size, and a size of whole steps
// enlarges each pixel exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/hosts/sharp_scale.h"

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 200;

struct Window {
    int width, height;
    ScaleRect area;
};

std::vector<uint32_t> drawn_whole(const SharpScale& scale, const std::vector<uint8_t>& picture,
                                  const Window& window) {
    std::vector<uint32_t> target(size_t(window.width) * size_t(window.height), 0);
    scale.draw(picture.data(), ScaleRect{0, 0, WIDTH, HEIGHT}, target.data());
    return target;
}

}  // namespace

TEST(SharpScale, APartDrawnAgainGivesThePictureDrawnWhole) {
    // Whole steps, a step and a half across, a size of no whole relation,
    // and the picture in the middle of a wider window.
    const Window windows[] = {{640, 480, {0, 0, 640, 480}},
                              {960, 720, {0, 0, 960, 720}},
                              {1001, 751, {0, 0, 1001, 751}},
                              {1300, 800, {117, 0, 1066, 800}}};
    std::mt19937 random(7);
    std::vector<uint8_t> before(WIDTH * HEIGHT);
    for (uint8_t& pixel : before) pixel = random() % 2 ? 255 : 0;
    // Two small changes far apart, as a frame drawn and another erased.
    std::vector<uint8_t> after = before;
    const ScaleRect changes[] = {{96, 30, 40, 21}, {500, 170, 3, 30}};
    for (const ScaleRect& change : changes) {
        for (int y = change.y; y < change.y + change.height; ++y)
            for (int x = change.x; x < change.x + change.width; ++x) after[size_t(y * WIDTH + x)] ^= 255;
    }
    for (const Window& window : windows) {
        SharpScale scale;
        scale.set_area(WIDTH, HEIGHT, window.area, window.width);
        std::vector<uint32_t> target = drawn_whole(scale, before, window);
        for (const ScaleRect& change : changes) {
            const ScaleRect done = scale.draw(after.data(), change, target.data());
            EXPECT_GT(done.width, 0);
            EXPECT_GT(done.height, 0);
        }
        EXPECT_EQ(target, drawn_whole(scale, after, window)) << window.width << " x " << window.height;
    }
}

TEST(SharpScale, WholeStepsEnlargeEachPixelExactly) {
    std::vector<uint8_t> picture(WIDTH * HEIGHT, 0);
    picture[size_t(100 * WIDTH + 300)] = 255;
    const Window window{1280, 800, {0, 0, 1280, 800}};
    SharpScale scale;
    scale.set_area(WIDTH, HEIGHT, window.area, window.width);
    const std::vector<uint32_t> target = drawn_whole(scale, picture, window);
    for (int y = 396; y < 404; ++y) {
        for (int x = 598; x < 602; ++x) {
            const bool lit = x >= 600 && x < 602 && y >= 400 && y < 404;
            EXPECT_EQ(target[size_t(y * 1280 + x)], lit ? 0xFFFFFFFFu : 0xFF000000u) << x << ", " << y;
        }
    }
}
