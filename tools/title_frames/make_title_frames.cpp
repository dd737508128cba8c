// Writes the committed table of the five title frames from the ASCII art of
// the game's name: frame 0 is the art itself, frames 1 to 3 the word squashed
// to 6, 4 and 2 lines about its middle, frame 4 the word edge-on.
// Usage: make_title_frames <art file> <output .cpp>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr int WIDTH = 80;
constexpr int LINES = 8;
constexpr int BYTES_PER_LINE = WIDTH / 8;

using Line = std::array<uint8_t, BYTES_PER_LINE>;
using Frame = std::array<Line, LINES>;

// Which lines of the upright word each squashed frame keeps, from the top,
// and the first line it puts them on. The outer strokes stay in every frame,
// so the word keeps its outline while it turns, and the last squashed frame
// is the two strokes that the edge-on frame merges.
struct Squash {
    int first_line;
    std::vector<int> kept;
};
const Squash squashes[] = {
    {1, {0, 1, 3, 4, 6, 7}},
    {2, {0, 3, 4, 7}},
    {3, {0, 7}},
};
constexpr int EDGE_ON_LINES[] = {4, 5};

bool read_art(const char* path, Frame& word) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "cannot read " << path << "\n";
        return false;
    }
    std::vector<std::string> lines;
    for (std::string text; std::getline(in, text);) {
        if (text.rfind("//", 0) == 0 || text.empty()) continue;
        lines.push_back(text);
    }
    if (lines.size() != LINES) {
        std::cerr << path << ": " << lines.size() << " lines of art, want " << LINES << "\n";
        return false;
    }
    for (int y = 0; y < LINES; ++y) {
        const std::string& text = lines[y];
        if (text.size() > WIDTH) {
            std::cerr << path << ": line " << y << " is wider than " << WIDTH << "\n";
            return false;
        }
        word[y].fill(0);
        for (size_t x = 0; x < text.size(); ++x) {
            if (text[x] == '#') {
                word[y][x / 8] = static_cast<uint8_t>(word[y][x / 8] | (0x80 >> (x % 8)));
            } else if (text[x] != '.') {
                std::cerr << path << ": line " << y << " holds '" << text[x] << "'\n";
                return false;
            }
        }
    }
    return true;
}

std::array<Frame, 5> make_frames(const Frame& word) {
    std::array<Frame, 5> frames{};
    frames[0] = word;
    for (int s = 0; s < 3; ++s) {
        for (size_t i = 0; i < squashes[s].kept.size(); ++i)
            frames[s + 1][squashes[s].first_line + i] = word[squashes[s].kept[i]];
    }
    Line strokes{};
    for (int b = 0; b < BYTES_PER_LINE; ++b)
        strokes[b] = static_cast<uint8_t>(word[0][b] | word[LINES - 1][b]);
    for (int line : EDGE_ON_LINES) frames[4][line] = strokes;
    return frames;
}

bool write_table(const char* path, const std::array<Frame, 5>& frames) {
    FILE* out = std::fopen(path, "w");
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        return false;
    }
    std::fprintf(out,
                 "// The five frames of the turning name on the title screen, written by\n"
                 "// tools/title_frames/make_title_frames from quorvel.txt there: change the\n"
                 "// art and run it again rather than editing these bytes. Each frame is its\n"
                 "// eight lines of 80 pixels in order (an even line, then the odd line under\n"
                 "// it), ten bytes a line, leftmost pixel in the top bit.\n"
                 "#include \"screen/title.h\"\n\n"
                 "// clang-format off\n"
                 "const uint8_t title_frames[5][80] = {\n");
    const char* names[] = {"upright", "squashed to 6 lines", "squashed to 4 lines", "squashed to 2 lines",
                           "edge-on"};
    for (int f = 0; f < 5; ++f) {
        std::fprintf(out, "    // %s\n    {\n", names[f]);
        for (const Line& line : frames[f]) {
            std::fprintf(out, "       ");
            for (uint8_t byte : line) std::fprintf(out, " 0x%02X,", byte);
            std::fprintf(out, "\n");
        }
        std::fprintf(out, "    },\n");
    }
    std::fprintf(out, "};\n// clang-format on\n");
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_title_frames <art file> <output .cpp>\n";
        return 2;
    }
    Frame word{};
    if (!read_art(argv[1], word)) return 1;
    return write_table(argv[2], make_frames(word)) ? 0 : 1;
}
