// The saved game as a transcript and back: the square names against a known
// opening, round trips that give the same 67 bytes (passes implied, set-up
// positions, a move list that no alternation explains), and move lists that
// are refused with the word that is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/saved_game.h"
#include "game/transcript.h"

namespace {

std::string name_of(Square square) {
    char name[3];
    square_name(square, name);
    return name;
}

GameRecord read_words(const std::vector<std::string>& words, TranscriptError* error = nullptr) {
    std::vector<const char*> pointers;
    for (const std::string& word : words) pointers.push_back(word.c_str());
    GameRecord record{};
    const TranscriptError result =
        read_transcript(pointers.data(), static_cast<int16_t>(pointers.size()), record);
    if (error != nullptr) *error = result;
    return record;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    return words;
}

GameRecord record_of(std::vector<uint8_t> bytes) {
    GameRecord record{};
    for (size_t i = 0; i < bytes.size(); ++i) record.byte[i] = bytes[i];
    return record;
}

}  // namespace

TEST(Transcript, SquareNamesFollowTheUsualBoard) {
    // The standard opening: White on d4 and e5, Black on e4 and d5; Black's
    // four first moves are d3, c4, f5 and e6.
    Board board;
    set_standard_opening(board);
    std::vector<std::string> whites, blacks, moves;
    for (Square square = 11; square <= 88; ++square) {
        if (board[square] == WHITE) whites.push_back(name_of(square));
        if (board[square] == BLACK) blacks.push_back(name_of(square));
        if (board[square] == EMPTY && is_legal_move(board, square, BLACK)) moves.push_back(name_of(square));
    }
    EXPECT_EQ(whites, (std::vector<std::string>{"d4", "e5"}));
    EXPECT_EQ(blacks, (std::vector<std::string>{"e4", "d5"}));
    EXPECT_EQ(moves, (std::vector<std::string>{"d3", "c4", "f5", "e6"}));
    for (Square square = 11; square <= 88; ++square) {
        if (square % 10 == 0 || square % 10 == 9) continue;
        EXPECT_EQ(parse_square_name(name_of(square).c_str()), square);
    }
    EXPECT_EQ(parse_square_name("F5"), 56);
    for (const char* wrong : {"i1", "a0", "a9", "f", "f55", "", "5f"})
        EXPECT_EQ(parse_square_name(wrong), -1) << wrong;
}

TEST(Transcript, RoundTripsGiveTheSameBytes) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* transcript;
    };
    const std::vector<Case> cases = {
        {"a game from the opening",
         {2, 2, 4, 172, 45, 54, 183, 56, 128 | 64, 33},
         "level 2\nfirst black\nf5 d6 c3\n"},
        {"the computer first, level 3",
         {3, 1, 4, 172, 45, 54, 183, 128 | 53, 43},
         "level 3\nfirst white\nc5 c4\n"},
        {"no moves yet", {1, 2, 4, 172, 45, 54, 183}, "level 1\nfirst black\n"},
        // Black plays a8, White c8, Black must pass and White plays d5.
        {"a set-up with a pass",
         {2, 2, 5, 128 | 23, 128 | 61, 63, 67, 128 | 72, 81, 128 | 83, 128 | 54},
         "level 2\nfirst black\nsetup Wc2,Wa6,Bc6,Bg6,Wb7\na8 c8 d5\n"},
        // White moves twice although Black could have answered.
        {"a move out of turn",
         {2, 2, 4, 172, 45, 54, 183, 56, 128 | 64, 128 | 46},
         "level 2\nfirst black\nf5 d6 Wf4\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRecord record = record_of(c.bytes);
        char text[TRANSCRIPT_SIZE];
        ASSERT_TRUE(write_transcript(record, text));
        EXPECT_EQ(std::string(text), c.transcript);
        TranscriptError error{};
        const GameRecord again = read_words(split(text), &error);
        EXPECT_EQ(error.word, -1) << error.reason;
        EXPECT_EQ(std::vector<uint8_t>(again.byte, again.byte + RECORD_SIZE),
                  std::vector<uint8_t>(record.byte, record.byte + RECORD_SIZE));
    }
}

TEST(Transcript, RefusedListsNameTheWrongWord) {
    struct Case {
        std::string words;
        int16_t wrong_word;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"f5 d6 c3 c4", 3, "is not a legal move for White"},
        {"f5 f5", 1, "is not a legal move for White"},
        {"e3", 0, "is not a legal move for Black"},
        {"f5 z9", 1, "is not a move (a square a1 to h8)"},
        {"level 4 f5", 1, "is no level (1, 2 or 3)"},
        {"first red", 1, "is neither black nor white"},
        {"setup Wd4,Bd4", 1, "names a square twice"},
        {"setup Wd4,Xe4", 1, "is not a list of pieces such as Wd4,Be4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        TranscriptError error{};
        read_words(split(c.words), &error);
        EXPECT_EQ(error.word, c.wrong_word);
        EXPECT_EQ(std::string(error.reason), c.reason);
    }
}

TEST(Transcript, AnUnsoundFileHasNoTranscript) {
    char text[TRANSCRIPT_SIZE];
    // Level 0, and a move that is not legal.
    EXPECT_FALSE(write_transcript(record_of({0, 2, 4, 172, 45, 54, 183}), text));
    EXPECT_FALSE(write_transcript(record_of({2, 2, 4, 172, 45, 54, 183, 11}), text));
}
