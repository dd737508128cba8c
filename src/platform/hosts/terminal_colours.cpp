// The sixteen colours of the PC's text modes on a terminal: in the fixed
// colour cube of a 256-colour terminal (themes change only its first 16),
// else in the 16 or 8 standard colours, with bold for the bright ones.
// Colour pairs are made as the screen first uses each pair of colours.
#include "platform/hosts/terminal_colours.h"

namespace {

enum class Palette { NONE, EIGHT, SIXTEEN, CUBE };

// The PC's colours in the 256-colour palette: its 6 x 6 x 6 cube from
// index 16 and its grey ramp from 232 (light grey AAh is 248, dark grey
// 55h is 240).
constexpr short CUBE_OF_PC[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
// The PC numbers its colours blue 1, green 2, red 4; terminals red 1,
// green 2, blue 4.
constexpr short STANDARD_OF_PC[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                     COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
constexpr uint8_t PLAIN_ATTRIBUTE = 0x07;

Palette palette = Palette::NONE;
short pair_of[16][8] = {};  // by the PC's foreground and background
short next_pair = 1;

attr_t plain_attributes(uint8_t attribute, bool monochrome) {
    const int foreground = attribute & 0x07;
    const int background = (attribute >> 4) & 0x07;
    attr_t result = A_NORMAL;
    if (foreground == 0 && background != 0) result |= A_REVERSE;
    if (foreground == 0 && background == 0) result |= A_INVIS;
    if (attribute & 0x08) result |= A_BOLD;
    if (attribute & 0x80) result |= A_BLINK;
    if (monochrome && foreground == 1 && background == 0) result |= A_UNDERLINE;
    return result;
}

short terminal_colour(int pc_colour) {
    switch (palette) {
    case Palette::CUBE: return CUBE_OF_PC[pc_colour];
    case Palette::SIXTEEN: return short(STANDARD_OF_PC[pc_colour & 7] + (pc_colour & 8));
    default: return STANDARD_OF_PC[pc_colour & 7];
    }
}

// 0 when the terminal has no pair left for it.
short pair_for(int foreground, int background) {
    short& pair = pair_of[foreground][background];
    if (pair == 0 && next_pair < COLOR_PAIRS) {
        if (init_pair(next_pair, terminal_colour(foreground), terminal_colour(background)) == OK) {
            pair = next_pair++;
        }
    }
    return pair;
}

}  // namespace

void start_pc_colours() {
    if (!has_colors() || start_color() != OK) return;
    palette = COLORS >= 256 ? Palette::CUBE : COLORS >= 16 ? Palette::SIXTEEN : Palette::EIGHT;
    const short plain = pair_for(PLAIN_ATTRIBUTE & 0x0F, PLAIN_ATTRIBUTE >> 4);
    if (plain == 0) {
        palette = Palette::NONE;
        return;
    }
    bkgdset(COLOR_PAIR(plain) | ' ');
}

CellLook cell_look(uint8_t attribute, bool monochrome) {
    if (palette == Palette::NONE) return {plain_attributes(attribute, monochrome), 0};
    int foreground = attribute & 0x0F;
    int background = (attribute >> 4) & 0x07;
    attr_t attributes = (attribute & 0x80) ? A_BLINK : A_NORMAL;
    if (monochrome) {
        // The monochrome adapter knows normal, bright, underlined, reverse
        // and invisible, all in one colour on black.
        const bool reverse = (attribute & 0x77) == 0x70;
        const bool invisible = (attribute & 0x77) == 0;
        if (!reverse && (attribute & 0x77) == 0x01) attributes |= A_UNDERLINE;
        background = reverse ? 7 : 0;
        foreground = reverse || invisible ? 0 : (attribute & 0x08) ? 15 : 7;
    }
    if (palette == Palette::EIGHT && foreground >= 8) attributes |= A_BOLD;
    const short pair = pair_for(foreground, background);
    if (pair == 0) return {plain_attributes(attribute, monochrome), 0};
    return {attributes, pair};
}
