// INT 10h as the game uses it, and direct writes to the B800h segment.
#include "platform/pc/pc_video.h"

#include "host.h"
#include "machine.h"
#include "video_memory.h"

void bios_set_mode(uint8_t mode) {
    Machine& pc = machine();
    pc.mode = mode;
    clear_video_memory(pc, mode);
    pc.cursor_column = 0;
    pc.cursor_row = 0;
    pc.video_dirty = true;
    host().mode_set(pc);
}

uint8_t bios_get_mode() { return machine().mode; }

void bios_set_cursor(uint8_t column, uint8_t row) {
    Machine& pc = machine();
    if (pc.cursor_column == column && pc.cursor_row == row) return;
    pc.cursor_column = column;
    pc.cursor_row = row;
    // The cursor is part of what a person sees in text mode.
    pc.video_dirty = true;
}

uint8_t bios_read_char() {
    const Machine& pc = machine();
    if (pc.cursor_column >= TEXT_COLUMNS || pc.cursor_row >= TEXT_ROWS) return 0;
    return cell_character(pc, pc.cursor_column, pc.cursor_row);
}

void bios_write_pixel(uint16_t x, uint16_t y, uint8_t colour) {
    Machine& pc = machine();
    if (pc.mode != MODE_CGA_HIRES || x >= CGA_WIDTH || y >= CGA_HEIGHT) return;
    uint8_t& cell = pc.video[pixel_line_offset(y) + x / 8];
    const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
    if (colour & 0x80) {
        // Bit 7 of the colour asks the BIOS to XOR the pixel.
        if (colour & 1) cell ^= bit;
    } else if (colour & 1) {
        cell |= bit;
    } else {
        cell &= static_cast<uint8_t>(~bit);
    }
    pc.video_dirty = true;
}

void video_poke(uint16_t offset, uint8_t value) {
    Machine& pc = machine();
    pc.video[offset % VIDEO_MEMORY_SIZE] = value;
    pc.video_dirty = true;
}
