// Reading the font drawings of glyphs.txt into the 8 x 8 table, shared by the
// generator and by the test that keeps the committed table in step.
#pragma once
#include <array>
#include <cstdint>
#include <fstream>
#include <string>

constexpr int ART_FIRST = 32;
constexpr int ART_GLYPHS = 95;
using GlyphTable = std::array<std::array<uint8_t, 8>, ART_GLYPHS>;

// Fills table from the drawings; returns an empty string or what is wrong
// (with its line number).
inline std::string read_glyph_art(const std::string& path, GlyphTable& table) {
    std::ifstream file(path);
    if (!file) return "cannot open " + path;
    std::array<bool, ART_GLYPHS> drawn{};
    drawn[0] = true;  // the blank
    table = GlyphTable{};
    std::string line;
    int number = 0;
    int glyph = -1;
    int row = 8;
    auto where = [&] { return path + ":" + std::to_string(number) + ": "; };
    while (std::getline(file, line)) {
        ++number;
        if (line.rfind("//", 0) == 0) continue;
        if (line.rfind("==", 0) == 0) {
            if (row != 8) return where() + "the glyph before has fewer than 8 lines";
            if (line.size() != 3) return where() + "expected == and one character";
            glyph = static_cast<unsigned char>(line[2]) - ART_FIRST;
            if (glyph < 0 || glyph >= ART_GLYPHS) return where() + "not printable ASCII";
            if (drawn[glyph]) return where() + "drawn twice";
            drawn[glyph] = true;
            row = 0;
            continue;
        }
        if (glyph < 0 || row == 8) return where() + "a pixel line outside a glyph";
        if (line.size() != 8) return where() + "a pixel line needs 8 pixels";
        uint8_t bits = 0;
        for (const char pixel : line) {
            if (pixel != '#' && pixel != '.') return where() + "pixels are '#' or '.'";
            bits = static_cast<uint8_t>(bits << 1 | (pixel == '#'));
        }
        table[glyph][row++] = bits;
    }
    if (row != 8) return where() + "the last glyph has fewer than 8 lines";
    for (int index = 0; index < ART_GLYPHS; ++index) {
        if (!drawn[index]) return path + ": no drawing for '" + char(ART_FIRST + index) + "'";
    }
    return {};
}
