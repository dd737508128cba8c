// A saved game as other Reversi programs write one: squares named by column
// a to h and row 1 to 8 (f5, d6, ...), passes implied by the move that
// follows them, and a short header for what those programs leave out (the
// level, who moved first, a set-up position). Turns a record into such a
// transcript and a transcript's words back into the same record.
#pragma once
#include <cstdint>

#include "engine/board.h"
#include "game/game_record.h"

// The one map between the board's square numbers and their names: column
// letter, then row digit ("d4" is 44). name receives 2 letters and a 0.
void square_name(Square square, char name[3]);
// The playable square a name gives (either case of the letter), or -1.
Square parse_square_name(const char* text);

// Large enough for the longest transcript: 64 entries of 4 characters and
// the header.
constexpr int16_t TRANSCRIPT_SIZE = 400;

// Writes the transcript of a record that the game would load into text
// (TRANSCRIPT_SIZE bytes, ending in a 0): the lines "level N",
// "first black|white", a "setup" line of pieces such as "Wd4,Be4" (or
// "none") unless the position is the standard opening, then the moves on
// one line. A move whose
// colour is not the one to play, nor the other because that one had to pass,
// carries its colour as a set-up piece does. 0 when the record is not sound.
uint8_t write_transcript(const GameRecord& record, char* text);

struct TranscriptError {
    int32_t word;        // which word is wrong, from 0, or -1 when none is
    int32_t at;          // where in that word the wrong part begins
    int32_t length;      // and its length
    const char* reason;  // what is wrong with it
};

// Builds the record from a transcript's words, as write_transcript writes
// them or as a list of moves alone (level 2, Black first, the standard
// opening), in the forms of transcript_words.h. Each move must be legal for
// the side whose turn it is: a side moves twice only where the other had
// to pass, which the list may leave implied or spell out. The game must end
// where the person, Black, is to move (or nobody can), since a loaded game
// goes on with the person's move. The record is whole only when the
// result's word is -1 and its reason empty.
TranscriptError read_transcript(const char* const* words, int32_t count, GameRecord& record);
