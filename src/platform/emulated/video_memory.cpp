// Clearing video memory the way a BIOS mode set leaves it, and reading a
// character back from it.
#include "video_memory.h"

#include <cstring>

#include "font8x8.h"

uint8_t cell_character(const Machine& pc, uint8_t column, uint8_t row) {
    if (!is_graphics_mode(pc.mode)) return pc.video[text_cell_offset(column, row)];
    // In graphics mode the BIOS compares the cell's pixels with its font.
    uint8_t lines[8];
    for (uint16_t line = 0; line < 8; ++line) {
        const auto y = static_cast<uint16_t>(row * 8 + line);
        lines[line] = pc.video[pixel_line_offset(y) + column];
    }
    return font_match(lines);
}

void clear_video_memory(Machine& pc, uint8_t mode) {
    if (is_graphics_mode(mode)) {
        std::memset(pc.video, 0, sizeof pc.video);
        return;
    }
    // The whole 16 KB, not only the 4000 bytes on show: the BIOS clears every
    // page, and a host that looks past the first page must see blanks too.
    for (uint16_t offset = 0; offset < VIDEO_MEMORY_SIZE; offset += 2) {
        pc.video[offset] = ' ';
        pc.video[offset + 1] = TEXT_ATTRIBUTE;
    }
}
