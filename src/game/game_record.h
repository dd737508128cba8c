// The record of the current game: level, who moved first, the set-up pieces
// and every move with its colour, 67 bytes that are also, byte for byte, the
// saved-game file. Everything needed to rebuild, take back or replay a game
// comes from here.
#pragma once
#include <cstdint>
#include "engine/board.h"

constexpr int16_t RECORD_SIZE = 67;
constexpr int16_t RECORD_LEVEL = 0;
constexpr int16_t RECORD_FIRST_MOVER = 1;
constexpr int16_t RECORD_SETUP_COUNT = 2;
constexpr int16_t RECORD_FIRST_ENTRY = 3;
constexpr int16_t MAX_ENTRIES = RECORD_SIZE - RECORD_FIRST_ENTRY;  // one per square
constexpr uint8_t WHITE_ENTRY_BIT = 0x80;

struct GameRecord {
    uint8_t byte[RECORD_SIZE];
    uint8_t& operator[](int16_t index) { return byte[index]; }
    const uint8_t& operator[](int16_t index) const { return byte[index]; }
};

inline uint8_t record_entry(uint8_t side, Square square) {
    const uint8_t entry = static_cast<uint8_t>(square);
    return side == WHITE ? static_cast<uint8_t>(entry | WHITE_ENTRY_BIT) : entry;
}
inline uint8_t entry_side(uint8_t entry) { return (entry & WHITE_ENTRY_BIT) ? WHITE : BLACK; }
inline Square entry_square(uint8_t entry) { return static_cast<Square>(entry & 0x7F); }

// A new game from the standard opening at the given level, the person first.
void start_fresh_record(GameRecord& record, int16_t level);
// Stores the move in the first free entry.
void append_move(GameRecord& record, uint8_t side, Square square);
// Makes the board what the record describes; draws nothing.
void rebuild_position(const GameRecord& record, Board& board);
// Removes the person's last move and every later one, then redraws the
// board and both score lines.
void take_back_move(GameRecord& record, Board& board);
// Shows the game again from its starting position, two seconds a move.
void replay_game(const GameRecord& record, Board& board);
