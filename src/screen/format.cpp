// The screen's own small formatter, so the game's text output needs nothing
// from the C library on a machine that has none.
#include "screen/format.h"

namespace {

struct Output {
    char* buffer;
    int size;
    int length;
};

// Characters beyond the buffer are dropped; the 0 at the end always fits.
void emit(Output& out, char character) {
    if (out.length < out.size - 1) out.buffer[out.length++] = character;
}

void emit_number(Output& out, int value, int width) {
    // Worked unsigned, so the most negative int has a magnitude to print.
    unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    char reversed[12];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) reversed[count++] = '-';
    for (int pad = count; pad < width; ++pad) emit(out, ' ');
    while (count > 0) emit(out, reversed[--count]);
}

void emit_string(Output& out, const char* text) {
    if (text == nullptr) return;
    while (*text != '\0') emit(out, *text++);
}

}  // namespace

int format_text(char* buffer, int size, const char* format, va_list values) {
    if (size <= 0) return 0;
    Output out = {buffer, size, 0};
    for (const char* at = format; *at != '\0'; ++at) {
        if (*at != '%') {
            emit(out, *at);
            continue;
        }
        const char* conversion = at + 1;
        int width = 0;
        if (*conversion >= '1' && *conversion <= '9') width = *conversion++ - '0';
        if (*conversion == 'd') {
            emit_number(out, va_arg(values, int), width);
            at = conversion;
        } else if (*conversion == 's' && width == 0) {
            emit_string(out, va_arg(values, const char*));
            at = conversion;
        } else {
            emit(out, '%');
        }
    }
    out.buffer[out.length] = '\0';
    return out.length;
}
