// The saved game QUORVEL.GAM in the current directory: the 67 bytes of the
// record. A save replaces the old file only once the new one is whole and
// keeps the user's file as it is (read-only, a link, its permissions); a
// load takes the first 67 bytes only if they describe a game that could have
// been played, and otherwise changes nothing.
#pragma once
#include <cstdint>
#include "engine/board.h"
#include "game/game_record.h"

extern const char SAVED_GAME_NAME[];     // "QUORVEL.GAM"
extern const char SAVED_GAME_SCRATCH[];  // the new file before it replaces the old

// True when the record is in QUORVEL.GAM; false when it could not be put
// there, the previous file (if any) being as it was.
bool save_game(const GameRecord& record);
// 1 when the file was read into the record and the board rebuilt from it;
// 0 when it is missing or not a record a game can reach, with record and board untouched. A save cut off
// between removing the old file and naming the new one is loaded from the scratch file.
uint8_t load_game(GameRecord& record, Board& board);
// 1 when the record is one a game can reach: level 1..3, set-up and moves on distinct playable squares, the
// moves contiguous and each legal for its colour. The position it leads to is left in board.
uint8_t is_playable_record(const GameRecord& record, Board& board);
