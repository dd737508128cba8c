// Reading the screen's characters back for screen readers.
#include "platform/browser/page_text.h"

#include "platform/emulated/font8x8.h"
#include "platform/emulated/machine.h"
#include "platform/emulated/video_memory.h"

namespace {

// A printable ASCII character, or a blank for a drawing or any other code.
char readable(uint8_t code) {
    return code >= FONT_FIRST && code <= FONT_LAST ? static_cast<char>(code) : ' ';
}

}  // namespace

void read_screen_text(const Machine& pc, TextArea area, char (&text)[SCREEN_TEXT_SIZE]) {
    int at = 0;
    for (uint8_t row = area.row; row < area.row + area.rows && row < TEXT_ROWS; ++row) {
        const int line_start = at;
        for (uint8_t column = area.column; column < area.column + area.width && column < TEXT_COLUMNS;
             ++column) {
            text[at++] = readable(cell_character(pc, column, row));
        }
        while (at > line_start && text[at - 1] == ' ') --at;
        text[at++] = '\n';
    }
    text[at] = 0;
}
