// The pointer's presses read as the game's keys, from where the screen shows
// the menus, the board and the level prompt.
#include "game/presses.h"

#include "game/keys.h"
#include "platform/pc/pc_keyboard.h"
#include "screen/layout.h"
#include "screen/menus.h"
#include "screen/render.h"

namespace {

constexpr Command NOTHING = {CommandKind::NOTHING, 0, 0};

Command key_command(uint8_t key) { return Command{CommandKind::KEY, key, 0}; }

bool means_something(const Command& command) { return command.kind != CommandKind::NOTHING; }

// Turns the press's row into an index from the menu's first row. Both border columns of the inside
// count as part of a line.
Command menu_line(const Menu& menu, PointerPress press) {
    const int16_t column = press_column(press);
    if (column < MENU_INSIDE_LEFT || column > MENU_INSIDE_RIGHT) return NOTHING;
    const int line = press_row(press) - MENU_FIRST_ROW;
    // The range tests stand before the lookup, so menu[line] is read only for a row the menu has.
    // A line without a key acts like a press outside.
    if (line < 0 || line >= MENU_ROWS || menu[line].key == NO_MENU_KEY) return NOTHING;
    return key_command(menu[line].key);
}

// "1 - 3" on the message line: the 1, the 3, and the dash with its blanks
// standing for the level between them.
Command level_digit(PointerPress press) {
    if (press_row(press) != MESSAGE_ROW) return NOTHING;
    const int offset = press_column(press) - LEVEL_PROMPT_DIGITS_COLUMN;
    if (offset < 0 || offset > 4) return NOTHING;
    // Offsets 0 to 4 are the five characters of the prompt: 0 gives 1, 4 gives 3, and 1, 2 or 3
    // gives 2.
    const uint8_t digit = offset == 0 ? '1' : offset == 4 ? '3' : '2';
    return key_command(digit);
}

Command board_square(PointerPress press) {
    const Square square = square_at_point(press.x, press.y);
    // Squares on the board run from 11 to 88, so 0 is free to mean that no square was hit.
    if (square == 0) return NOTHING;
    return Command{CommandKind::SQUARE, 0, square};
}

// The first reading wins; the second counts only when the first is NOTHING.
Command either(const Command& first, const Command& second) {
    return means_something(first) ? first : second;
}

}  // namespace

Command press_command(PressPlace place, PointerPress press) {
    switch (place) {
    case PressPlace::START_MENU: return menu_line(start_menu, press);
    case PressPlace::PERSON_TURN: return either(menu_line(options_menu, press), board_square(press));
    case PressPlace::SETUP: return either(menu_line(setup_menu, press), board_square(press));
    case PressPlace::LEVEL_PROMPT: return level_digit(press);
    case PressPlace::TWO_LEVEL_PROMPT: return either(level_digit(press), menu_line(two_level_menu, press));
    case PressPlace::TWO_LEVEL_PLAY: return menu_line(two_level_menu, press);
    }
    return NOTHING;
}

// A waiting key is taken before a waiting press. A press that means nothing at this place is used
// up and the wait begins again, so callers never see NOTHING.
Command read_command(PressPlace place) {
    for (;;) {
        wait_for_key();
        if (key_waiting()) {
            const uint8_t key = read_key();
            // The scan code is in the buffer with its 0.
            if (key == EXTENDED_KEY_PREFIX) return Command{CommandKind::EXTENDED_KEY, read_key(), 0};
            // Callers compare with capitals only, so a typed d must arrive as D.
            return key_command(upper_case(key));
        }
        PointerPress press;
        if (!read_pointer_press(press)) continue;
        const Command command = press_command(place, press);
        if (means_something(command)) return command;
    }
}

// A SQUARE command is dropped and the wait goes on. The Down key, scan code 80 on a PC, comes back
// as P, whose character code is also 80.
uint8_t read_menu_key(PressPlace place) {
    for (;;) {
        const Command command = read_command(place);
        if (command.kind == CommandKind::KEY) return command.key;
        if (command.kind == CommandKind::EXTENDED_KEY) return upper_case(command.key);
    }
}
