// The pointer in the game: what a press stands for at each of the game's
// waits. A press on a menu line is the key that line names, a press on a
// board square moves the cursor there (and in the person's turn enters the
// move as Enter would), a press on a level prompt's digits is that digit. A
// press never does what no key could do at that moment: anywhere else it
// means nothing, and the game waits on.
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

// A key, or what a press stands for.
struct Command {
    bool has_key;   // false for a press that only moves the cursor
    uint8_t key;    // in upper case
    Square square;  // the square pressed, or 0: the cursor goes there first
};

// What one press means at that wait; has_key false and square 0 when nothing.
Command press_command(PressPlace place, PointerPress press);
// Waits for the next key (upper-cased) or a press that means something there.
Command read_command(PressPlace place);
