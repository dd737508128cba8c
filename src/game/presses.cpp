// The pointer's presses read as the game's keys, from where the screen shows
// the menus, the board and the level prompt.
#include "game/presses.h"

#include "game/keys.h"
#include "platform/pc/pc_keyboard.h"
#include "screen/layout.h"
#include "screen/render.h"

namespace {

constexpr uint8_t NO_LINE = 0xFF;  // an empty menu line
using MenuKeys = uint8_t[MENU_ROWS];

// The key each menu line names, top to bottom.
constexpr MenuKeys start_menu_keys = {'C', 'D', 'L', 'P', 'Q', 'S', 'T'};
constexpr MenuKeys options_menu_keys = {'D', 'H', 'P', 'Q', 'R', 'S', 'T'};
constexpr MenuKeys setup_menu_keys = {'B', 'W', KEY_SPACE, KEY_ENTER, NO_LINE, NO_LINE, NO_LINE};
constexpr MenuKeys two_level_menu_keys = {'Q', NO_LINE, NO_LINE, NO_LINE, NO_LINE, NO_LINE, NO_LINE};

constexpr Command NOTHING = {false, 0, 0};

Command key_command(uint8_t key) { return Command{true, key, 0}; }

Command menu_line(const MenuKeys& keys, PointerPress press) {
    const int16_t column = press_column(press);
    if (column < MENU_INSIDE_LEFT || column > MENU_INSIDE_RIGHT) return NOTHING;
    const int line = press_row(press) - MENU_FIRST_ROW;
    if (line < 0 || line >= MENU_ROWS || keys[line] == NO_LINE) return NOTHING;
    return key_command(keys[line]);
}

// "1 - 3" on the message line: the 1, the 3, and the dash with its blanks
// standing for the level between them.
Command level_digit(PointerPress press) {
    if (press_row(press) != MESSAGE_ROW) return NOTHING;
    const int offset = press_column(press) - LEVEL_PROMPT_DIGITS_COLUMN;
    if (offset < 0 || offset > 4) return NOTHING;
    const uint8_t digit = offset == 0 ? '1' : offset == 4 ? '3' : '2';
    return key_command(digit);
}

Command board_square(PointerPress press, bool enters) {
    const Square square = square_at_point(press.x, press.y);
    if (square == 0) return NOTHING;
    return Command{enters, enters ? KEY_ENTER : uint8_t{0}, square};
}

Command either(Command first, Command second) {
    return (first.has_key || first.square != 0) ? first : second;
}

}  // namespace

Command press_command(PressPlace place, PointerPress press) {
    switch (place) {
    case PressPlace::START_MENU: return menu_line(start_menu_keys, press);
    case PressPlace::PERSON_TURN:
        return either(menu_line(options_menu_keys, press), board_square(press, true));
    case PressPlace::SETUP: return either(menu_line(setup_menu_keys, press), board_square(press, false));
    case PressPlace::LEVEL_PROMPT: return level_digit(press);
    case PressPlace::TWO_LEVEL_PROMPT:
        return either(level_digit(press), menu_line(two_level_menu_keys, press));
    case PressPlace::TWO_LEVEL_PLAY: return menu_line(two_level_menu_keys, press);
    }
    return NOTHING;
}

Command read_command(PressPlace place) {
    for (;;) {
        wait_for_key();
        if (key_waiting()) return key_command(upper_case(read_key()));
        PointerPress press;
        if (!read_pointer_press(press)) continue;
        const Command command = press_command(place, press);
        if (command.has_key || command.square != 0) return command;
    }
}
