// Turning video memory into canvas pixels: mode 6's bit planes as white on
// black, a text mode's cells through the 8 x 16 font in the CGA colours of
// each cell's attribute, with the BIOS cursor as two lines under its cell.
#include "platform/browser/page_picture.h"

#include "platform/browser/text_font.h"
#include "platform/emulated/machine.h"
#include "platform/emulated/video_memory.h"

namespace {

// Canvas ImageData keeps R, G, B, A in memory order: on little-endian
// WebAssembly a uint32 reads them back to front.
constexpr uint32_t rgba(uint32_t red, uint32_t green, uint32_t blue) {
    return 0xFF000000u | blue << 16 | green << 8 | red;
}

// The sixteen colours of a CGA text attribute.
constexpr uint32_t PALETTE[16] = {
    rgba(0x00, 0x00, 0x00), rgba(0x00, 0x00, 0xAA), rgba(0x00, 0xAA, 0x00), rgba(0x00, 0xAA, 0xAA),
    rgba(0xAA, 0x00, 0x00), rgba(0xAA, 0x00, 0xAA), rgba(0xAA, 0x55, 0x00), rgba(0xAA, 0xAA, 0xAA),
    rgba(0x55, 0x55, 0x55), rgba(0x55, 0x55, 0xFF), rgba(0x55, 0xFF, 0x55), rgba(0x55, 0xFF, 0xFF),
    rgba(0xFF, 0x55, 0x55), rgba(0xFF, 0x55, 0xFF), rgba(0xFF, 0xFF, 0x55), rgba(0xFF, 0xFF, 0xFF),
};
constexpr uint32_t LIT = rgba(0xFF, 0xFF, 0xFF);
constexpr uint32_t DARK = rgba(0x00, 0x00, 0x00);
// The BIOS's cursor in a 16-line cell: scan lines 14 and 15.
constexpr int CURSOR_FIRST_LINE = 14;

void paint_graphics(const Machine& pc, Picture& picture) {
    picture.height = CGA_HEIGHT;
    for (uint16_t y = 0; y < CGA_HEIGHT; ++y)
        cga_line_pixels(pc, y, LIT, DARK, picture.pixels + y * PICTURE_WIDTH);
}

void paint_text(const Machine& pc, Picture& picture) {
    picture.height = TEXT_ROWS * TEXT_CELL_HEIGHT;
    for (uint8_t row = 0; row < TEXT_ROWS; ++row) {
        for (uint8_t column = 0; column < TEXT_COLUMNS; ++column) {
            const uint16_t offset = text_cell_offset(column, row);
            const uint8_t* glyph = TEXT_FONT[pc.video[offset]];
            const uint8_t attribute = pc.video[offset + 1];
            const uint32_t ink = PALETTE[attribute & 0x0F];
            const uint32_t paper = PALETTE[(attribute >> 4) & 0x07];  // bit 7 blinks; no blinking here
            const bool cursor = column == pc.cursor_column && row == pc.cursor_row;
            for (int line = 0; line < TEXT_CELL_HEIGHT; ++line) {
                const uint8_t bits = cursor && line >= CURSOR_FIRST_LINE ? 0xFF : glyph[line];
                uint32_t* out = picture.pixels + (row * TEXT_CELL_HEIGHT + line) * PICTURE_WIDTH + column * 8;
                for (int bit = 0; bit < 8; ++bit) out[bit] = (bits >> (7 - bit)) & 1 ? ink : paper;
            }
        }
    }
}

}  // namespace

void paint_picture(const Machine& pc, Picture& picture) {
    if (is_graphics_mode(pc.mode)) {
        paint_graphics(pc, picture);
    } else {
        paint_text(pc, picture);
    }
}
