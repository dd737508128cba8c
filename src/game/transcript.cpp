// Record to transcript and back, on the game's own record and rules.
#include "game/transcript.h"

#include "game/saved_game.h"

namespace {

constexpr uint8_t STANDARD_SETUP[4] = {WHITE_ENTRY_BIT | 44, 45, 54, WHITE_ENTRY_BIT | 55};

bool same_text(const char* a, const char* b) {
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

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
    const uint8_t other = static_cast<uint8_t>(3 - to_play);
    return must_pass(board, to_play) && !must_pass(board, other) ? other : to_play;
}

// A piece: W or B and a square; a move: a square, or a piece.
struct Entry {
    Square square;  // -1 when the word is no entry
    uint8_t side;   // EMPTY when the word gives no colour
};

Entry parse_entry(const char* word) {
    if ((word[0] == 'W' || word[0] == 'B') && word[1] != 0 && word[2] != 0) {
        return {parse_square_name(word + 1), word[0] == 'W' ? WHITE : BLACK};
    }
    return {parse_square_name(word), EMPTY};
}

TranscriptError wrong(int16_t word, const char* reason) { return {word, reason}; }

// The set-up pieces as one word, "Wd4,Be4,..." in the record's order, or
// "none" for an empty board.
TranscriptError read_setup(const char* word, int16_t at, GameRecord& record, int16_t& entries) {
    if (same_text(word, "none")) return {-1, ""};
    char piece[4];
    for (;;) {
        int16_t length = 0;
        while (*word != 0 && *word != ',' && length < 3) piece[length++] = *word++;
        piece[length] = 0;
        const Entry entry = parse_entry(piece);
        if (entry.square < 0 || entry.side == EMPTY || (*word != 0 && *word != ','))
            return wrong(at, "is not a list of pieces such as Wd4,Be4");
        for (int16_t i = RECORD_FIRST_ENTRY; i < entries; ++i) {
            if (entry_square(record[i]) == entry.square) return wrong(at, "names a square twice");
        }
        record[entries++] = record_entry(entry.side, entry.square);
        if (*word == 0) return {-1, ""};
        ++word;
    }
}

}  // namespace

void square_name(Square square, char name[3]) {
    name[0] = static_cast<char>('a' + square_column(square) - 1);
    name[1] = static_cast<char>('0' + square_row(square));
    name[2] = 0;
}

Square parse_square_name(const char* text) {
    const char letter = text[0] >= 'A' && text[0] <= 'H' ? static_cast<char>(text[0] - 'A' + 'a') : text[0];
    if (letter < 'a' || letter > 'h' || text[1] < '1' || text[1] > '8' || text[2] != 0) return -1;
    return static_cast<Square>(10 * (text[1] - '0') + (letter - 'a' + 1));
}

uint8_t write_transcript(const GameRecord& record, char* text) {
    Board board;
    if (!is_playable_record(record, board)) return 0;
    Writer out{text, 0};
    text[0] = 0;
    const char level[2] = {static_cast<char>('0' + record[RECORD_LEVEL]), 0};
    out.put("level ");
    out.put(level);
    out.put("\nfirst ");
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
        out.put_piece(record[i], side != implied_side(board, to_play));
        apply_move(board, entry_square(record[i]), side);
        to_play = static_cast<uint8_t>(3 - side);
        gap = " ";
    }
    if (*gap != 0) out.put("\n");
    return 1;
}

TranscriptError read_transcript(const char* const* words, int16_t count, GameRecord& record) {
    for (uint8_t& byte : record.byte) byte = 0;
    record[RECORD_LEVEL] = 2;
    record[RECORD_FIRST_MOVER] = BLACK;
    int16_t at = 0;
    bool has_setup = false;
    int16_t entries = RECORD_FIRST_ENTRY;
    // The header's words, in any order, before the first move.
    while (at < count) {
        const char* word = words[at];
        if (same_text(word, "level")) {
            if (at + 1 >= count) return wrong(at, "needs a level after it");
            const char* value = words[at + 1];
            if (value[0] < '1' || value[0] > '3' || value[1] != 0)
                return wrong(at + 1, "is no level (1, 2 or 3)");
            record[RECORD_LEVEL] = static_cast<uint8_t>(value[0] - '0');
            at += 2;
        } else if (same_text(word, "first")) {
            if (at + 1 >= count) return wrong(at, "needs black or white after it");
            const char* value = words[at + 1];
            if (!same_text(value, "black") && !same_text(value, "white"))
                return wrong(at + 1, "is neither black nor white");
            record[RECORD_FIRST_MOVER] = same_text(value, "white") ? WHITE : BLACK;
            at += 2;
        } else if (same_text(word, "setup") && !has_setup) {
            if (at + 1 >= count) return wrong(at, "needs its pieces after it");
            has_setup = true;
            const TranscriptError error = read_setup(words[at + 1], at + 1, record, entries);
            if (error.word >= 0) return error;
            at += 2;
        } else {
            break;
        }
    }
    if (!has_setup) {
        for (const uint8_t piece : STANDARD_SETUP) record[entries++] = piece;
    }
    record[RECORD_SETUP_COUNT] = static_cast<uint8_t>(entries - RECORD_FIRST_ENTRY);

    Board board;
    rebuild_position(record, board);
    uint8_t to_play = record[RECORD_FIRST_MOVER];
    for (; at < count; ++at) {
        const Entry move = parse_entry(words[at]);
        if (move.square < 0) return wrong(at, "is not a move (a square a1 to h8)");
        const uint8_t side = move.side != EMPTY ? move.side : implied_side(board, to_play);
        if (!is_legal_move(board, move.square, side)) {
            return wrong(at,
                         side == WHITE ? "is not a legal move for White" : "is not a legal move for Black");
        }
        // Every legal move fills an empty square, so the record has room.
        record[entries++] = record_entry(side, move.square);
        apply_move(board, move.square, side);
        to_play = static_cast<uint8_t>(3 - side);
    }
    if (!is_playable_record(record, board)) return wrong(-1, "does not make a game the game would load");
    return {-1, ""};
}
