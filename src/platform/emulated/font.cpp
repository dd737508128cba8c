// Looking glyphs up, and recognising a drawn cell as its character (what the
// BIOS does when asked for the character at the cursor in graphics mode).
#include "font8x8.h"

namespace {
constexpr uint8_t NO_GLYPH[8] = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};

// The hosts read the whole screen back at every frame they show, so a cell
// is looked up by its eight lines at once instead of against each glyph in
// turn: a hash table of codes, 0 for an empty slot, at most half full.
constexpr int INDEX_SLOTS = 256;
static_assert(INDEX_SLOTS >= 2 * FONT_GLYPHS && (INDEX_SLOTS & (INDEX_SLOTS - 1)) == 0);

uint64_t lines_key(const uint8_t lines[8]) {
    uint64_t key = 0;
    for (int line = 0; line < 8; ++line) key = key << 8 | lines[line];
    return key;
}

int first_slot(uint64_t key) { return static_cast<int>((key * 0x9E3779B97F4A7C15u) >> 56); }

struct GlyphIndex {
    uint8_t code[INDEX_SLOTS];
};

// Where two glyphs are drawn alike the first code keeps the slot, as a
// search from the start of the font would find it.
GlyphIndex build_index() {
    GlyphIndex index{};
    for (int glyph = 0; glyph < FONT_GLYPHS; ++glyph) {
        const uint64_t key = lines_key(FONT_8X8[glyph]);
        int slot = first_slot(key);
        while (index.code[slot] != 0 && lines_key(FONT_8X8[index.code[slot] - FONT_FIRST]) != key)
            slot = (slot + 1) & (INDEX_SLOTS - 1);
        if (index.code[slot] == 0) index.code[slot] = static_cast<uint8_t>(FONT_FIRST + glyph);
    }
    return index;
}

}  // namespace

const uint8_t* font_glyph(uint8_t code) {
    if (code < FONT_FIRST || code > FONT_LAST) return NO_GLYPH;
    return FONT_8X8[code - FONT_FIRST];
}

uint8_t font_match(const uint8_t lines[8]) {
    static const GlyphIndex index = build_index();
    const uint64_t key = lines_key(lines);
    for (int slot = first_slot(key); index.code[slot] != 0; slot = (slot + 1) & (INDEX_SLOTS - 1)) {
        if (lines_key(FONT_8X8[index.code[slot] - FONT_FIRST]) == key) return index.code[slot];
    }
    return 0;
}
