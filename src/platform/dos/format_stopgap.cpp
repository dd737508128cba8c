// vsnprintf for the conversions the screen code formats (%d with a width,
// %s, %c, %%) until the screen code has a formatter of its own.
#include <cstdarg>
#include <cstddef>
#include <cstdint>

namespace {

// Formats in one pass over the format string. Each character goes through put, which stores only
// what fits but counts them all, so the result is the length of the untruncated text.
struct Output {
    char* buffer;
    size_t size;
    size_t length;
    void put(char c) {
        // Keeps one byte for the terminator; written as size - 1, the limit would wrap at size 0.
        if (length + 1 < size) buffer[length] = c;
        ++length;
    }
};

}  // namespace

extern "C" int vsnprintf(char* buffer, size_t size, const char* format, va_list values) {
    Output out{buffer, size, 0};
    for (const char* f = format; *f != 0; ++f) {
        if (*f != '%') {
            out.put(*f);
            continue;
        }
        ++f;
        int width = 0;
        while (*f >= '0' && *f <= '9') width = width * 10 + (*f++ - '0');
        char digits[12];
        int count = 0;
        switch (*f) {
        case 'd': {
            const int value = va_arg(values, int);
            // Negating as unsigned keeps the lowest int defined.
            uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
            // Digits come out lowest first: -42 with width 5 is stored as 24-, then put backwards
            // after two spaces. Zero still yields one digit.
            do {
                digits[count++] = static_cast<char>('0' + magnitude % 10);
                magnitude /= 10;
            } while (magnitude != 0);
            if (value < 0) digits[count++] = '-';
            for (int pad = count; pad < width; ++pad) out.put(' ');
            while (count > 0) out.put(digits[--count]);
            break;
        }
        case 's':
            for (const char* s = va_arg(values, const char*); *s != 0; ++s) out.put(*s);
            break;
        case 'c': out.put(static_cast<char>(va_arg(values, int))); break;
        case '%': out.put('%'); break;
        default: return -1;
        }
    }
    if (size > 0) buffer[out.length < size ? out.length : size - 1] = 0;
    return static_cast<int>(out.length);
}
