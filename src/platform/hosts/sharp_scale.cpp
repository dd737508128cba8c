// Sharp bilinear scaling of a two-level picture, by tables of taps.
#include "platform/hosts/sharp_scale.h"

#include <algorithm>
#include <cmath>

// Scales through one table of taps per axis, built by set_area, which must therefore run before
// draw. For a changed source rectangle, draw finds the span of taps that read it on each axis. It
// then blends two columns and two rows into each target pixel there.
std::vector<SharpScale::Tap> SharpScale::taps(int source, int shown) {
    // The whole-pixel copies first, then a linear filter from them to the
    // size shown, sampling each target pixel at its centre.
    const int factor = std::max(1, shown / source);
    const int enlarged = source * factor;
    std::vector<Tap> list(static_cast<size_t>(shown));
    for (int at = 0; at < shown; ++at) {
        const double position = (at + 0.5) * enlarged / shown - 0.5;
        const double floor = std::floor(position);
        const int first = std::clamp(static_cast<int>(floor), 0, enlarged - 1);
        const int second = std::min(first + 1, enlarged - 1);
        const auto weight = static_cast<uint16_t>(std::lround((position - floor) * 256));
        // Below 0 the floor is -1 but first is clamped to 0, so the fraction would blend in the
        // wrong neighbour; weight 0 keeps the edge pure.
        list[static_cast<size_t>(at)] =
            Tap{static_cast<uint16_t>(first / factor), static_cast<uint16_t>(second / factor),
                position < 0 ? uint16_t{0} : weight};
    }
    return list;
}

void SharpScale::set_area(int source_width, int source_height, ScaleRect area, int target_width) {
    source_width_ = source_width;
    area_ = area;
    target_width_ = target_width;
    columns_ = taps(source_width, area.width);
    rows_ = taps(source_height, area.height);
}

namespace {

// The first and one past the last of the taps that read a source span.
std::pair<int, int> reach(const auto& taps, int first, int end) {
    int low = -1, high = -1;
    for (int at = 0; at < int(taps.size()); ++at) {
        const auto& tap = taps[static_cast<size_t>(at)];
        // Either pixel of a tap counts, so blended edges beside a change are redrawn too.
        if (tap.second < first || tap.first >= end) continue;
        if (low < 0) low = at;
        high = at + 1;
    }
    return {std::max(low, 0), std::max(high, 0)};
}

}  // namespace

ScaleRect SharpScale::draw(const uint8_t* source, ScaleRect changed, uint32_t* target) const {
    const auto [left, right] = reach(columns_, changed.x, changed.x + changed.width);
    const auto [top, bottom] = reach(rows_, changed.y, changed.y + changed.height);
    for (int y = top; y < bottom; ++y) {
        const Tap& row = rows_[static_cast<size_t>(y)];
        const uint8_t* upper = source + row.first * source_width_;
        const uint8_t* lower = source + row.second * source_width_;
        uint32_t* out = target + (area_.y + y) * target_width_ + area_.x;
        for (int x = left; x < right; ++x) {
            const Tap& column = columns_[static_cast<size_t>(x)];
            const uint32_t above =
                upper[column.first] * (256u - column.weight) + upper[column.second] * column.weight;
            const uint32_t below =
                lower[column.first] * (256u - column.weight) + lower[column.second] * column.weight;
            // Each weight pair sums to 256, so full brightness reaches 255 * 65536, which fits 32
            // bits and shifts back to exactly 255.
            const uint32_t grey = (above * (256u - row.weight) + below * row.weight) >> 16;
            out[x] = 0xFF000000u | grey << 16 | grey << 8 | grey;
        }
    }
    return ScaleRect{area_.x + left, area_.y + top, right - left, bottom - top};
}
