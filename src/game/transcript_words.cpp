// Splitting pasted words into fields and a move list's fields into moves
// and passes.
#include "game/transcript_words.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the field holds word, in either case, at offset.
bool starts_with(const Field& field, int32_t offset, const char* word) {
    // word must be in lower case, since only the field's characters are folded. The length is
    // tested first because the field's text may run on into the rest of its word.
    for (int32_t i = 0; word[i] != 0; ++i) {
        if (offset + i >= field.span.length || lower(field.text[offset + i]) != word[i]) return false;
    }
    return true;
}

// How players write a pass; "pass" before "pa", which it begins with.
constexpr const char* PASS_WORDS[] = {"pass", "pa", "--"};

int32_t length_of(const char* text) {
    int32_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

// The struct takes square and side before at and length, unlike the parameters here. Tokens that
// are no move keep -1 and EMPTY.
MoveToken token(MoveTokenKind kind, int32_t at, int32_t length, Square square = -1, uint8_t side = EMPTY) {
    return {kind, square, side, at, length};
}

}  // namespace

FieldReader start_fields(const char* const* words, int32_t count) { return {words, count, 0, 0}; }

// Keeps its place in reader between calls, so one word "level 2" gives two fields, just as two
// separate words do.
bool next_field(FieldReader& reader, Field& field) {
    while (reader.word < reader.count) {
        const char* word = reader.words[reader.word];
        while (word[reader.at] != 0 && is_blank(word[reader.at])) ++reader.at;
        // Nothing but blanks was left, or the word was empty: go on to the next word.
        if (word[reader.at] == 0) {
            ++reader.word;
            reader.at = 0;
            continue;
        }
        const int32_t start = reader.at;
        while (word[reader.at] != 0 && !is_blank(word[reader.at])) ++reader.at;
        // The text points into the caller's word and has no 0 at the field's end, so users must go
        // by span.length.
        field = {word + start, {reader.word, start, reader.at - start}};
        return true;
    }
    return false;
}

// Equal lengths are required, or "levels" would pass for "level".
bool field_is(const Field& field, const char* word) {
    return field.span.length == length_of(word) && starts_with(field, 0, word);
}

uint8_t colour_letter(char c) {
    if (lower(c) == 'w') return WHITE;
    if (lower(c) == 'b') return BLACK;
    return EMPTY;
}

// Looks at two characters only; what follows them is for the caller to check. "d4" gives 10 * 4 +
// 3 + 1 = 44.
Square square_at(const char* text) {
    const char letter = lower(text[0]);
    if (letter < 'a' || letter > 'h' || text[1] < '1' || text[1] > '8') return -1;
    return static_cast<Square>(10 * (text[1] - '0') + (letter - 'a' + 1));
}

// The caller starts offset at 0 for each field and hands it back unchanged. Each token other than
// TOKEN_END takes at least one character, so a loop over the tokens comes to an end.
MoveToken next_move_token(const Field& field, int32_t& offset) {
    const char* text = field.text;
    const int32_t length = field.span.length;
    for (;;) {
        while (offset < length && text[offset] == ',') ++offset;
        if (offset >= length) return token(TOKEN_END, offset, 0);
        const int32_t start = offset;
        // A move number: digits and at least one dot ("1." before Black's
        // move, "1..." before White's in some notations).
        if (is_digit(text[offset])) {
            while (offset < length && is_digit(text[offset])) ++offset;
            if (offset < length && text[offset] == '.') {
                while (offset < length && text[offset] == '.') ++offset;
                continue;
            }
            // Digits without a dot are no move number. Going back to their start makes the wrong
            // token cover all of "12f5".
            offset = start;
            break;
        }
        for (const char* pass : PASS_WORDS) {
            if (starts_with(field, offset, pass)) {
                offset += length_of(pass);
                return token(TOKEN_PASS, start, offset - start);
            }
        }
        // A colour letter only before a square: "b3" is a square, "Bc3" a
        // black move on c3.
        const uint8_t side = colour_letter(text[offset]);
        // The digit test tells the two uses of b apart: "bb3" is a black move on b3. Without a
        // letter to skip, the square begins at offset.
        const int32_t square_start =
            side != EMPTY && offset + 1 < length && !is_digit(text[offset + 1]) ? offset + 1 : offset;
        if (square_start + 2 <= length) {
            const Square square = square_at(text + square_start);
            if (square >= 0) {
                offset = square_start + 2;
                // The length counts the colour letter, so "Bc3" is reported as three characters.
                return token(TOKEN_MOVE, start, offset - start, square,
                             square_start > start ? side : uint8_t{EMPTY});
            }
        }
        break;
    }
    // The wrong part runs to the next comma: in "f5x9,d6" the move f5 is taken first and then "x9"
    // is refused.
    const int32_t start = offset;
    while (offset < length && text[offset] != ',') ++offset;
    return token(TOKEN_WRONG, start, offset - start);
}
