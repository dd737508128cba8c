// The game's menus, each one table of its seven lines: the text drawn and
// the key the line names. The drawing (layout.cpp) and the pointer's
// presses (game/presses.cpp) read the same table, so a line always answers
// to the key it shows.
#pragma once
#include <cstdint>

#include "screen/layout.h"

// The key of a line that names none (a blank line): no key gives this byte.
constexpr uint8_t NO_MENU_KEY = 0xFF;

struct MenuLine {
    const char* text;     // as the menu is first drawn
    const char* redrawn;  // as the line is drawn again later, where that differs; else nullptr
    uint8_t key;          // upper case, ' ' for Space, '\r' for Enter; NO_MENU_KEY if none
};

using Menu = MenuLine[MENU_ROWS];

// The game-start menu; redrawn over the set-up and two-level menus.
extern const Menu start_menu;
// The in-game menu; its first line redrawn once the level has been changed.
extern const Menu options_menu;
extern const Menu setup_menu;
// Only "Q - Quit": the rest of its lines blank out the menu before it.
extern const Menu two_level_menu;
