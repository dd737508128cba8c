// Where things live in the 16 KB video memory: the text cells and the
// interleaved mode 6 pixel lines. Shared by the services that draw and by the
// hosts that show the screen.
#pragma once
#include <cstdint>

#include "machine.h"

// Modes 4, 5 and 6 are the CGA graphics modes; every other mode is text.
inline bool is_graphics_mode(uint8_t mode) { return mode >= 4 && mode <= 6; }

// The character byte of a text cell (0-based); its attribute follows it.
inline uint16_t text_cell_offset(uint8_t column, uint8_t row) {
    return static_cast<uint16_t>(2 * (row * TEXT_COLUMNS + column));
}

// The first byte of a mode 6 screen line: even lines from 0000h, odd lines
// from 2000h, 80 bytes a line.
inline uint16_t pixel_line_offset(uint16_t y) {
    return static_cast<uint16_t>((y & 1) * 0x2000 + 80 * (y / 2));
}

inline int read_pixel(const Machine& pc, uint16_t x, uint16_t y) {
    return (pc.video[pixel_line_offset(y) + x / 8] >> (7 - x % 8)) & 1;
}

// Mode 6 screen line y as 640 pixels for a host's picture, each lit or dark
// in the host's own pixel format.
inline void cga_line_pixels(const Machine& pc, uint16_t y, uint32_t lit, uint32_t dark, uint32_t* out) {
    const uint8_t* line = pc.video + pixel_line_offset(y);
    for (int x = 0; x < CGA_WIDTH; ++x) out[x] = (line[x / 8] >> (7 - x % 8)) & 1 ? lit : dark;
}

// The character in a cell (0-based), as the BIOS reads it back: in a text
// mode its byte; in mode 6 the font's glyph its pixels match, or 0.
uint8_t cell_character(const Machine& pc, uint8_t column, uint8_t row);

// The power-on contents of video memory for a mode: blanks in light grey in
// text modes, all pixels off in graphics modes.
void clear_video_memory(Machine& pc, uint8_t mode);
