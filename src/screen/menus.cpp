// The menus' texts and keys. Every text is padded to cover what the menu
// drawn before it left on its line, so the padding differs from line to
// line and between a first and a later drawing.
#include "screen/menus.h"

namespace {

constexpr MenuLine BLANK_19 = {"                   ", nullptr, NO_MENU_KEY};
constexpr MenuLine BLANK_18 = {"                  ", nullptr, NO_MENU_KEY};

}  // namespace

constexpr Menu start_menu = {
    {"C - Computer first  ", "C - Computer first", 'C'}, {"D - Set difficulty", "D - Set difficulty", 'D'},
    {"L - Load game     ", "L - Load game      ", 'L'},  {"P - Person first", "P - Person first", 'P'},
    {"Q - Quit program", "Q - Quit program", 'Q'},       {"S - Set up board  ", "S - Set up board", 'S'},
    {"T - Two levels    ", "T - Two levels  ", 'T'},
};

constexpr Menu options_menu = {
    {"D - Set difficulty ", "D - Set difficulty  ", 'D'},
    {"H - Help           ", nullptr, 'H'},
    {"P - Possible moves", nullptr, 'P'},
    {"Q - Quit game     ", nullptr, 'Q'},
    {"R - Replay game   ", nullptr, 'R'},
    {"S - Save game     ", nullptr, 'S'},
    {"T - Take back move", nullptr, 'T'},
};

constexpr Menu setup_menu = {
    {"B - Black piece   ", nullptr, 'B'},
    {"W - White piece   ", nullptr, 'W'},
    {"Space - Blank space", nullptr, ' '},
    {"Enter - Done       ", nullptr, '\r'},
    BLANK_19,
    BLANK_19,
    BLANK_19,
};

constexpr Menu two_level_menu = {
    {"Q - Quit           ", nullptr, 'Q'}, BLANK_18, BLANK_18, BLANK_18, BLANK_18, BLANK_18, BLANK_18,
};

namespace {

constexpr bool starts_with(const char* text, const char* start) {
    for (; *start != 0; ++text, ++start) {
        if (*text != *start) return false;
    }
    return true;
}

constexpr bool is_blank(const char* text) {
    for (; *text != 0; ++text) {
        if (*text != ' ') return false;
    }
    return true;
}

// A line shows its key's name and " - " first, as every line of the
// original does; a line with no key is blank.
constexpr bool shows_its_key(const char* text, uint8_t key) {
    if (text == nullptr) return true;
    if (key == NO_MENU_KEY) return is_blank(text);
    if (key == ' ') return starts_with(text, "Space - ");
    if (key == '\r') return starts_with(text, "Enter - ");
    return key >= 'A' && key <= 'Z' && text[0] == key && starts_with(text + 1, " - ");
}

constexpr bool each_line_shows_its_key(const Menu& menu) {
    for (const MenuLine& line : menu) {
        if (!shows_its_key(line.text, line.key) || !shows_its_key(line.redrawn, line.key)) return false;
    }
    return true;
}

static_assert(each_line_shows_its_key(start_menu));
static_assert(each_line_shows_its_key(options_menu));
static_assert(each_line_shows_its_key(setup_menu));
static_assert(each_line_shows_its_key(two_level_menu));

}  // namespace
