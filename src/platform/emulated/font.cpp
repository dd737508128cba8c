// Looking glyphs up, and recognising a drawn cell as its character (what the
// BIOS does when asked for the character at the cursor in graphics mode).
#include "font8x8.h"

#include <cstring>

namespace {
constexpr uint8_t NO_GLYPH[8] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
}

const uint8_t* font_glyph(uint8_t code) {
    if (code < FONT_FIRST || code > FONT_LAST) return NO_GLYPH;
    return FONT_8X8[code - FONT_FIRST];
}

uint8_t font_match(const uint8_t lines[8]) {
    for (int index = 0; index < FONT_GLYPHS; ++index) {
        if (std::memcmp(FONT_8X8[index], lines, 8) == 0) {
            return static_cast<uint8_t>(FONT_FIRST + index);
        }
    }
    return 0;
}
