// The BIOS teletype that standard output reaches: a character at the cursor,
// then the cursor moves on; column 80 wraps, and a new line below row 25
// scrolls the whole screen up, in text mode by cells, in mode 6 by pixels.
#include "teletype.h"

#include <cstring>

#include "font8x8.h"
#include "machine.h"
#include "video_memory.h"

namespace {

constexpr uint8_t LAST_ROW = TEXT_ROWS - 1;
constexpr uint16_t BANK = 0x2000;
// One text row in mode 6 is eight pixel lines, four in each bank.
constexpr uint16_t BANK_ROW_BYTES = 4 * 80;
constexpr uint16_t BANK_SCREEN_BYTES = CGA_HEIGHT / 2 * 80;

void scroll_up(Machine& pc) {
    if (is_graphics_mode(pc.mode)) {
        for (uint16_t bank = 0; bank < 2 * BANK; bank += BANK) {
            uint8_t* start = pc.video + bank;
            std::memmove(start, start + BANK_ROW_BYTES, BANK_SCREEN_BYTES - BANK_ROW_BYTES);
            std::memset(start + BANK_SCREEN_BYTES - BANK_ROW_BYTES, 0, BANK_ROW_BYTES);
        }
        return;
    }
    constexpr uint16_t row_bytes = 2 * TEXT_COLUMNS;
    std::memmove(pc.video, pc.video + row_bytes, LAST_ROW * row_bytes);
    for (uint8_t column = 0; column < TEXT_COLUMNS; ++column) {
        const uint16_t offset = text_cell_offset(column, LAST_ROW);
        pc.video[offset] = ' ';
        pc.video[offset + 1] = TEXT_ATTRIBUTE;
    }
}

void line_feed(Machine& pc) {
    if (pc.cursor_row == LAST_ROW) {
        scroll_up(pc);
    } else if (pc.cursor_row < LAST_ROW) {
        ++pc.cursor_row;
    }
}

void draw_character(Machine& pc, uint8_t code) {
    if (!is_graphics_mode(pc.mode)) {
        // The teletype keeps the cell's attribute.
        pc.video[text_cell_offset(pc.cursor_column, pc.cursor_row)] = code;
        return;
    }
    const uint8_t* glyph = font_glyph(code);
    for (uint16_t line = 0; line < 8; ++line) {
        const auto y = static_cast<uint16_t>(pc.cursor_row * 8 + line);
        pc.video[pixel_line_offset(y) + pc.cursor_column] = glyph[line];
    }
}

void teletype(Machine& pc, uint8_t code) {
    switch (code) {
    case '\r': pc.cursor_column = 0; return;
    case '\n': line_feed(pc); return;
    case '\b':
        if (pc.cursor_column > 0 && pc.cursor_column <= TEXT_COLUMNS) --pc.cursor_column;
        return;
    case '\a': return;  // the bell: nothing is drawn, and the game never rings it
    default: break;
    }
    // With the cursor put off the screen there is no cell to draw in.
    if (pc.cursor_column >= TEXT_COLUMNS || pc.cursor_row >= TEXT_ROWS) return;
    draw_character(pc, code);
    if (++pc.cursor_column == TEXT_COLUMNS) {
        pc.cursor_column = 0;
        line_feed(pc);
    }
}

}  // namespace

void teletype_write(Machine& pc, const char* bytes, uint16_t length) {
    for (uint16_t index = 0; index < length; ++index) {
        teletype(pc, static_cast<uint8_t>(bytes[index]));
    }
    pc.video_dirty = true;
}
