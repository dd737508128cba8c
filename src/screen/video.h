// The game's only door to the BIOS video service: cursor, text output at the
// cursor, reading back a text cell, pixels, and the video mode. Text
// coordinates are 1-based cells (column 1..80, row 1..25); in graphics mode
// they name the same 8 x 8-pixel cells.
#pragma once
#include <cstdint>

extern int16_t text_mode;         // 1 = text display, 0 = CGA graphics
extern int16_t sound_on;          // 1 = the sound cues are heard
extern int16_t saved_video_mode;  // the mode found at start-up

void set_cursor(int16_t column, int16_t row);
// Formatted output at the cursor (format_text's %d, %Nd and %s; the compiler
// checks the values as it would printf's); hides the cursor afterwards in
// text mode.
void print_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
void put_line(const char* text);
void put_char(uint8_t character);
void put_char_at(int16_t column, int16_t row, uint8_t character);
uint8_t read_char_at(int16_t column, int16_t row);
void plot_pixel(int16_t x, int16_t y, int16_t colour);
void set_video_mode();
void restore_video_mode();
int16_t get_video_mode();
// The same formatted output, leaving the cursor where the text ends.
void console_print(const char* format, ...) __attribute__((format(printf, 1, 2)));
