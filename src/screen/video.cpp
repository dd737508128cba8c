// The video layer over the PC's INT 10h services and the console: cursor,
// text at the cursor, reading a text cell back, pixels and the video mode.
#include "screen/video.h"

#include <cstdarg>

#include "platform/pc/pc_console.h"
#include "platform/pc/pc_video.h"
#include "screen/format.h"

int16_t text_mode = 0;
int16_t sound_on = 0;
int16_t saved_video_mode = 3;  // 80-column colour text until start-up reads the real one

namespace {

constexpr uint8_t CGA_HIRES_MODE = 6;
constexpr int FORMAT_BUFFER = 256;  // longer than any line the game formats

// Standard output in text mode turns each '\n' into a carriage return and a
// line feed, so a format ending in '\n' leaves the cursor at column 1.
void write_with_line_ends(const char* text, int length) {
    int start = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] != '\n') continue;
        if (i > start) console_write(text + start, static_cast<uint16_t>(i - start));
        console_write("\r\n", 2);
        start = i + 1;
    }
    if (length > start) console_write(text + start, static_cast<uint16_t>(length - start));
}

void write_formatted(const char* format, va_list values) {
    char buffer[FORMAT_BUFFER];
    write_with_line_ends(buffer, format_text(buffer, FORMAT_BUFFER, format, values));
}

uint16_t text_length(const char* text) {
    uint16_t length = 0;
    while (text[length] != '\0') ++length;
    return length;
}

// A blinking cursor would sit wherever the last output stopped; column and
// row 0 become 255, 255, off the screen.
void hide_cursor_in_text_mode() {
    if (text_mode == 1) set_cursor(0, 0);
}

}  // namespace

void set_cursor(int16_t column, int16_t row) {
    bios_set_cursor(static_cast<uint8_t>(column - 1), static_cast<uint8_t>(row - 1));
}

void print_text(const char* format, ...) {
    va_list values;
    va_start(values, format);
    write_formatted(format, values);
    va_end(values);
    hide_cursor_in_text_mode();
}

void console_print(const char* format, ...) {
    va_list values;
    va_start(values, format);
    write_formatted(format, values);
    va_end(values);
}

void put_line(const char* text) {
    console_write(text, text_length(text));
    console_write("\r\n", 2);
    hide_cursor_in_text_mode();
}

void put_char(uint8_t character) {
    char byte = static_cast<char>(character);
    console_write(&byte, 1);
    hide_cursor_in_text_mode();
}

void put_char_at(int16_t column, int16_t row, uint8_t character) {
    set_cursor(column, row);
    put_char(character);
}

uint8_t read_char_at(int16_t column, int16_t row) {
    set_cursor(column, row);
    return bios_read_char();
}

void plot_pixel(int16_t x, int16_t y, int16_t colour) {
    bios_write_pixel(static_cast<uint16_t>(x), static_cast<uint16_t>(y), static_cast<uint8_t>(colour));
}

void set_video_mode() {
    bios_set_mode(text_mode == 1 ? static_cast<uint8_t>(saved_video_mode & 0xFF) : CGA_HIRES_MODE);
}

void restore_video_mode() { bios_set_mode(static_cast<uint8_t>(saved_video_mode & 0xFF)); }

int16_t get_video_mode() { return bios_get_mode(); }
