// The pointer in the game: what a press stands for at each of the game's
// waits. A press on a menu line is the key that line names, a press on a
// board square is that square (the person's turn takes it as the cursor
// put there and Enter, the set-up editor as the cursor put there), a press
// on a level prompt's digits is that digit. A press never does what no key
// could do at that moment: anywhere else it means nothing, and the game
// waits on.
#pragma once
#include <cstdint>

#include "engine/board.h"
#include "platform/pc/pc_pointer.h"

// The wait a press is read at.
enum class PressPlace : uint8_t {
    START_MENU,        // the game-start menu's lines
    PERSON_TURN,       // the in-game menu's lines; a square is the move there
    SETUP,             // the set-up menu's lines; a square takes the cursor
    LEVEL_PROMPT,      // "What level? 1 - 3": its digits
    TWO_LEVEL_PROMPT,  // the two-level mode's prompts: the same digits, and Q
    TWO_LEVEL_PLAY,    // the computer playing itself: only "Q - Quit"
};

enum class CommandKind : uint8_t {
    NOTHING,       // a press on nothing that acts at this wait
    KEY,           // a key, or the key a pressed line or digit names
    EXTENDED_KEY,  // a key that came as 0 and its scan code
    SQUARE,        // a press on a board square
};

// What one key or press stands for.
struct Command {
    CommandKind kind;
    uint8_t key;    // KEY: the key in upper case; EXTENDED_KEY: its scan code
    Square square;  // SQUARE: the square pressed
};

// What one press means at that wait.
Command press_command(PressPlace place, PointerPress press);
// Waits for the next key or a press that means something there; never NOTHING.
Command read_command(PressPlace place);
// The same for a menu or prompt, which takes only keys: an extended key's
// scan code is the key it equals (upper-cased), as when a PC program reads
// the 0 and then the scan code as keys of their own.
uint8_t read_menu_key(PressPlace place);
