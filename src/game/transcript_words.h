// A transcript's words as players paste them: fields apart at blanks (a
// whole transcript may arrive as one word, line ends and all), and in the
// move list squares run together or apart at commas, in either case, with
// move numbers ("1.", "12...") and spelled-out passes ("pass", "PA", "--").
#pragma once
#include <cstdint>

#include "engine/board.h"

// Where a piece of text lies: its word, from 0, and its first character and
// length within that word.
struct WordSpan {
    int32_t word;
    int32_t at;
    int32_t length;
};

// A run of characters without blanks, inside one word.
struct Field {
    const char* text;
    WordSpan span;
};

struct FieldReader {
    const char* const* words;
    int32_t count;
    int32_t word;
    int32_t at;
};

FieldReader start_fields(const char* const* words, int32_t count);
// The next field; false when the words are used up.
bool next_field(FieldReader& reader, Field& field);
// Whether the field is the word, letters in either case.
bool field_is(const Field& field, const char* word);

// The colour a piece's letter gives, W or B in either case, or EMPTY.
uint8_t colour_letter(char c);
// The square that the two characters name, column letter in either case
// and row digit, or -1.
Square square_at(const char* text);

enum MoveTokenKind : uint8_t { TOKEN_END, TOKEN_MOVE, TOKEN_PASS, TOKEN_WRONG };

struct MoveToken {
    MoveTokenKind kind;
    Square square;  // of a move
    uint8_t side;   // of a move written with its colour (Wf4, Bc3), else EMPTY
    int32_t at;     // where the token lies in its field
    int32_t length;
};

// The next move or pass of a field of the move list from offset on, which
// it moves past; commas and move numbers are passed over. A TOKEN_WRONG
// covers the text up to the next comma.
MoveToken next_move_token(const Field& field, int32_t& offset);
