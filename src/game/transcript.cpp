// Record to transcript and back, on the game's own record and rules.
#include "game/transcript.h"

#include "game/saved_game.h"
#include "game/transcript_words.h"

namespace {

// White on d4 and e5, Black on e4 and d5, in the ascending square order write_setup uses.
// is_standard_setup compares byte by byte, so the same four pieces in another order are written
// out as a set-up of their own.
constexpr uint8_t STANDARD_SETUP[4] = {WHITE_ENTRY_BIT | 44, 45, 54, WHITE_ENTRY_BIT | 55};

// Appends to a buffer that must hold TRANSCRIPT_SIZE bytes. length is the index of the closing 0,
// which each put moves along; text that does not fit is cut off there.
struct Writer {
    char* text;
    int16_t length;
    void put(const char* part) {
        while (*part != 0 && length < TRANSCRIPT_SIZE - 1) text[length++] = *part++;
        text[length] = 0;
    }
    void put_piece(uint8_t entry, bool with_colour) {
        char name[3];
        square_name(entry_square(entry), name);
        if (with_colour) put(entry_side(entry) == WHITE ? "W" : "B");
        put(name);
    }
};

const char* side_word(uint8_t side) { return side == WHITE ? "white" : "black"; }

bool is_standard_setup(const GameRecord& record) {
    if (record[RECORD_SETUP_COUNT] != 4) return false;
    for (int16_t i = 0; i < 4; ++i) {
        if (record[static_cast<int16_t>(RECORD_FIRST_ENTRY + i)] != STANDARD_SETUP[i]) return false;
    }
    return true;
}

// The side a move without a colour is played by: the side to play, unless
// it has to pass and the other can move.
uint8_t implied_side(const Board& board, uint8_t to_play) {
    // The two side values add up to 3, so taking one from 3 gives the other.
    const uint8_t other = static_cast<uint8_t>(3 - to_play);
    // When neither side can move the answer is to_play itself, so a caller that must know whether
    // the game is over tests must_pass on the result.
    return must_pass(board, to_play) && !must_pass(board, other) ? other : to_play;
}

// Who moves next when it is to_play's turn: to_play, or the other side when
// to_play has to pass; EMPTY once neither side can move.
uint8_t next_mover(const Board& board, uint8_t to_play) {
    const uint8_t side = implied_side(board, to_play);
    return must_pass(board, side) ? uint8_t{EMPTY} : side;
}

// Only the pointer to the reason is kept, so it has to outlive the error; the callers pass
// literals.
TranscriptError wrong(const WordSpan& where, const char* reason) {
    return {where.word, where.at, where.length, reason};
}

// Success is word -1 together with an empty reason: the errors about the whole record at the end
// of read_transcript have word -1 as well, but give a reason.
constexpr TranscriptError NO_ERROR = {-1, 0, 0, ""};

// The set-up pieces as one field, "Wd4,Be4,..." in the record's order, or
// "none" for an empty board.
TranscriptError read_setup(const Field& field, GameRecord& record, int16_t& entries) {
    // entries is left as it was, so read_header stores a set-up count of 0.
    if (field_is(field, "none")) return NO_ERROR;
    const char* text = field.text;
    const int32_t length = field.span.length;
    // Pieces name distinct playable squares, so the record has room.
    for (int32_t at = 0;; at += 4) {
        // A piece is three characters and a comma, hence the step of 4: in "Wd4,Be4" the pieces
        // begin at 0 and 4. Past the end the side is EMPTY, so the trailing comma of "Wd4," is an
        // error.
        const uint8_t side = at < length ? colour_letter(text[at]) : uint8_t{EMPTY};
        // The length test comes before square_at, which would otherwise read beyond a field cut
        // short, such as "Wd".
        const Square square = side != EMPTY && at + 3 <= length ? square_at(text + at + 1) : -1;
        if (square < 0 || (at + 3 < length && text[at + 3] != ','))
            return wrong(field.span, "is not a list of pieces such as Wd4,Be4");
        for (int16_t i = RECORD_FIRST_ENTRY; i < entries; ++i) {
            if (entry_square(record[i]) == square) return wrong(field.span, "names a square twice");
        }
        record[entries++] = record_entry(side, square);
        if (at + 3 >= length) return NO_ERROR;
    }
}

// The header's words, in any order, before the first move. have is false
// once the words are used up; field is then the first field of the moves.
TranscriptError read_header(FieldReader& fields, Field& field, bool& have, GameRecord& record,
                            int16_t& entries) {
    // "level" and "first" may come again, the last one counting. A second "setup" ends the header
    // instead and is then refused as a move.
    bool has_setup = false;
    for (have = next_field(fields, field); have; have = next_field(fields, field)) {
        Field value;
        if (field_is(field, "level")) {
            // A missing value is reported at the keyword, a bad one at the value itself.
            if (!next_field(fields, value)) return wrong(field.span, "needs a level after it");
            if (value.span.length != 1 || value.text[0] < '1' || value.text[0] > '3')
                return wrong(value.span, "is no level (1, 2 or 3)");
            record[RECORD_LEVEL] = static_cast<uint8_t>(value.text[0] - '0');
        } else if (field_is(field, "first")) {
            if (!next_field(fields, value)) return wrong(field.span, "needs black or white after it");
            if (!field_is(value, "black") && !field_is(value, "white"))
                return wrong(value.span, "is neither black nor white");
            record[RECORD_FIRST_MOVER] = field_is(value, "white") ? WHITE : BLACK;
        } else if (field_is(field, "setup") && !has_setup) {
            if (!next_field(fields, value)) return wrong(field.span, "needs its pieces after it");
            has_setup = true;
            const TranscriptError error = read_setup(value, record, entries);
            if (error.word >= 0) return error;
        } else {
            // Leaving here skips the loop's next_field, so the word just read is not lost to the
            // moves.
            break;
        }
    }
    // "setup none" has set has_setup, so it keeps its empty board and does not get the standard
    // pieces.
    if (!has_setup) {
        for (const uint8_t piece : STANDARD_SETUP) record[entries++] = piece;
    }
    record[RECORD_SETUP_COUNT] = static_cast<uint8_t>(entries - RECORD_FIRST_ENTRY);
    return NO_ERROR;
}

}  // namespace

// Square 65 is row 6, column 5, and so "e6".
void square_name(Square square, char name[3]) {
    name[0] = static_cast<char>('a' + square_column(square) - 1);
    name[1] = static_cast<char>('0' + square_row(square));
    name[2] = 0;
}

// The tests run from left to right, so a shorter string is not read past its 0, and "d44" fails on
// its third character.
Square parse_square_name(const char* text) {
    return text[0] != 0 && text[1] != 0 && text[2] == 0 ? square_at(text) : -1;
}

uint8_t write_transcript(const GameRecord& record, char* text) {
    Board board;
    // Refuses before text is touched. Past this point the entries are known to be contiguous and
    // legal, so the loops below do not check them again. The final position it leaves in board is
    // overwritten for the replay.
    if (!is_playable_record(record, board)) return 0;
    Writer out{text, 0};
    text[0] = 0;
    const char level[2] = {static_cast<char>('0' + record[RECORD_LEVEL]), 0};
    out.put("level ");
    out.put(level);
    out.put("\nfirst ");
    // is_playable_record lets any value of this byte through, so whatever is not WHITE is written
    // as black.
    const uint8_t first = record[RECORD_FIRST_MOVER] == WHITE ? WHITE : BLACK;
    out.put(side_word(first));
    out.put("\n");
    const int16_t setup_end = static_cast<int16_t>(RECORD_FIRST_ENTRY + record[RECORD_SETUP_COUNT]);
    if (!is_standard_setup(record)) {
        out.put(setup_end == RECORD_FIRST_ENTRY ? "setup none" : "setup ");
        for (int16_t i = RECORD_FIRST_ENTRY; i < setup_end; ++i) {
            if (i > RECORD_FIRST_ENTRY) out.put(",");
            out.put_piece(record[i], true);
        }
        out.put("\n");
    }
    // Played again from the set-up, to tell which passes the moves imply.
    for (int16_t cell = 0; cell < 100; ++cell) board[cell] = is_ring_cell(cell) ? BORDER : EMPTY;
    for (int16_t i = RECORD_FIRST_ENTRY; i < setup_end; ++i)
        board[entry_square(record[i])] = entry_side(record[i]);
    uint8_t to_play = first;
    const char* gap = "";
    for (int16_t i = setup_end; i < RECORD_SIZE && record[i] != 0; ++i) {
        const uint8_t side = entry_side(record[i]);
        out.put(gap);
        // With "first black" and the standard set-up, an opening move by White on c5 is written
        // "Wc5", because Black could have moved.
        out.put_piece(record[i], side != implied_side(board, to_play));
        apply_move(board, entry_square(record[i]), side);
        // Reckoned from the side that did move, not from to_play, so a pass in between does not
        // upset the turns.
        to_play = static_cast<uint8_t>(3 - side);
        gap = " ";
    }
    // gap is still empty when no move was written, and then no blank line is added.
    if (*gap != 0) out.put("\n");
    return 1;
}

TranscriptError read_transcript(const char* const* words, int32_t count, GameRecord& record) {
    // The bytes after the last move must be 0, so clearing first lets the rest of the code simply
    // append.
    for (uint8_t& byte : record.byte) byte = 0;
    record[RECORD_LEVEL] = 2;
    record[RECORD_FIRST_MOVER] = BLACK;
    int16_t entries = RECORD_FIRST_ENTRY;
    FieldReader fields = start_fields(words, count);
    Field field;
    bool have = false;
    const TranscriptError header = read_header(fields, field, have, record, entries);
    if (header.word >= 0) return header;

    Board board;
    // The record holds only the set-up so far, so this gives the starting position.
    rebuild_position(record, board);
    uint8_t to_play = record[RECORD_FIRST_MOVER];
    // read_header has already fetched the first field, so the loop starts without fetching one.
    for (; have; have = next_field(fields, field)) {
        // One field may hold several moves, as "f5d6" or "1.f5,d6" do; offset walks through it
        // until TOKEN_END.
        int32_t offset = 0;
        for (MoveToken token = next_move_token(field, offset); token.kind != TOKEN_END;
             token = next_move_token(field, offset)) {
            // token.at counts from the field and the error from the word: in the single word "f5
            // d9" the wrong part begins at 3.
            const WordSpan where = {field.span.word, field.span.at + token.at, token.length};
            if (token.kind == TOKEN_WRONG) return wrong(where, "is not a move (a square a1 to h8)");
            const uint8_t side = implied_side(board, to_play);
            const uint8_t other = static_cast<uint8_t>(3 - side);
            if (token.kind == TOKEN_PASS) {
                // implied_side names a side that cannot move only when neither can.
                if (must_pass(board, side)) return wrong(where, "is a pass after the game's end");
                if (side == to_play)
                    return wrong(where, side == WHITE ? "is a pass, but White can move"
                                                      : "is a pass, but Black can move");
                // Writes down the pass implied_side had already allowed for. A second pass
                // straight after it is refused, since this side can move.
                to_play = side;
                continue;
            }
            // A side moves twice only where the other had to pass.
            if (token.side != EMPTY && token.side != side) {
                return wrong(where, side == WHITE ? "is Black's move, but White is to play"
                                                  : "is White's move, but Black is to play");
            }
            // This also catches a move after the game's end, when no square is legal.
            if (!is_legal_move(board, token.square, side)) {
                return wrong(
                    where, side == WHITE ? "is not a legal move for White" : "is not a legal move for Black");
            }
            // Every legal move fills an empty square, so the record has room.
            record[entries++] = record_entry(side, token.square);
            apply_move(board, token.square, side);
            to_play = other;
        }
    }
    // The loader's own test has the last word, so no transcript is accepted whose record load_game
    // would refuse. It leaves the final position in board for the check below.
    if (!is_playable_record(record, board))
        return wrong({-1, 0, 0}, "does not make a game the game would load");
    // A finished game gives EMPTY and passes, as does one where White is due but has to pass and
    // Black can move.
    if (next_mover(board, to_play) == WHITE)
        return wrong({-1, 0, 0}, "leaves White to move, but a loaded game goes on with Black's move");
    return NO_ERROR;
}
