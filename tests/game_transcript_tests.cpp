// The saved game as a transcript and back: the square names against a known
// opening, round trips that give the same 67 bytes (passes implied, set-up
// positions), move lists pasted in the forms other programs write, and
// lists that are refused with the word that is wrong (illegal moves, a side
// moving twice, a game left with White to move).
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
        read_transcript(pointers.data(), static_cast<int32_t>(pointers.size()), record);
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
         {3, 1, 4, 172, 45, 54, 183, 128 | 53, 43, 128 | 33},
         "level 3\nfirst white\nc5 c4 c3\n"},
        {"no moves yet", {1, 2, 4, 172, 45, 54, 183}, "level 1\nfirst black\n"},
        // Black plays a8, White c8, Black must pass and White plays d5.
        {"a set-up with a pass",
         {2, 2, 5, 128 | 23, 128 | 61, 63, 67, 128 | 72, 81, 128 | 83, 128 | 54},
         "level 2\nfirst black\nsetup Wc2,Wa6,Bc6,Bg6,Wb7\na8 c8 d5\n"},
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

// The one record of the set-up game above, Black's pass before d5 implied
// or spelled out, pasted the ways players paste.
TEST(Transcript, PastedFormsGiveTheSameRecord) {
    const GameRecord game = read_words({"f5", "d6", "c3", "d3", "c4", "f4"});
    const GameRecord with_pass = read_words({"level", "2", "setup", "Wc2,Wa6,Bc6,Bg6,Wb7", "a8", "c8", "d5"});
    struct Case {
        std::vector<std::string> words;
        const GameRecord& record;
    };
    const std::vector<Case> cases = {
        {{"f5d6c3d3c4f4"}, game},
        {{"F5D6C3D3C4F4"}, game},
        {{"f5,d6,c3,d3,c4,f4"}, game},
        {{"f5,", "d6,", "c3", ",d3", "C4", "f4"}, game},
        {{"1.", "f5", "d6", "2.", "c3", "d3", "3.", "c4", "f4"}, game},
        {{"1.f5", "d6", "2.c3", "d3", "3.c4", "f4"}, game},
        {{"1.", "f5", "1...", "d6", "2.", "c3", "2...", "d3", "3.", "c4", "3...", "f4"}, game},
        {{"1. f5 d6 2. c3 d3 3. c4 f4"}, game},
        {{"Bf5 Wd6 Bc3 Wd3 Bc4 Wf4"}, game},
        {{"level 2\nfirst black\nf5 d6 c3 d3 c4 f4\n"}, game},
        {{"LEVEL", "2", "First", "BLACK", "f5d6c3d3c4f4"}, game},
        {{"level", "2", "setup", "Wc2,Wa6,Bc6,Bg6,Wb7", "a8", "c8", "pass", "d5"}, with_pass},
        {{"level", "2", "setup", "wc2,wa6,bc6,bg6,wb7", "A8C8PAD5"}, with_pass},
        {{"level", "2", "setup", "Wc2,Wa6,Bc6,Bg6,Wb7", "a8,c8,--,d5"}, with_pass},
        {{"level", "2", "setup", "Wc2,Wa6,Bc6,Bg6,Wb7", "1.", "a8", "c8", "2.", "PASS", "d5"}, with_pass},
    };
    ASSERT_EQ(game.byte[RECORD_FIRST_ENTRY + 4], 56);
    ASSERT_EQ(with_pass.byte[RECORD_FIRST_ENTRY + 7], 128 | 54);
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& word : c.words) shown += "[" + word + "]";
        SCOPED_TRACE(shown);
        TranscriptError error{};
        const GameRecord record = read_words(c.words, &error);
        EXPECT_EQ(error.word, -1) << error.reason;
        EXPECT_EQ(std::string(error.reason), "");
        EXPECT_EQ(std::vector<uint8_t>(record.byte, record.byte + RECORD_SIZE),
                  std::vector<uint8_t>(c.record.byte, c.record.byte + RECORD_SIZE));
    }
}

TEST(Transcript, RefusedListsNameTheWrongWord) {
    struct Case {
        std::string words;
        int32_t wrong_word;
        std::string reason;
    };
    const std::string pass_setup = "setup Wc2,Wa6,Bc6,Bg6,Wb7 ";
    const std::vector<Case> cases = {
        {"f5 d6 c3 c4", 3, "is not a legal move for White"},
        {"f5 f5", 1, "is not a legal move for White"},
        {"e3", 0, "is not a legal move for Black"},
        {"f5 z9", 1, "is not a move (a square a1 to h8)"},
        {"f5 d6 c35", 2, "is not a move (a square a1 to h8)"},
        {"1 f5", 0, "is not a move (a square a1 to h8)"},
        // Black moves twice, and White twice, while the other could answer.
        {"f5 Bc3", 1, "is Black's move, but White is to play"},
        {"f5 d6 Wf4", 2, "is White's move, but Black is to play"},
        // Passes only where the side to play has no move.
        {"f5 pass", 1, "is a pass, but White can move"},
        {"PA", 0, "is a pass, but Black can move"},
        {pass_setup + "a8 c8 pass pass d5", 5, "is a pass, but White can move"},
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

// A move inside a pasted word is named by where it lies in that word.
TEST(Transcript, AWrongMoveInsideAWordIsPlaced) {
    TranscriptError error{};
    read_words({"1.f5", "d6c3c4"}, &error);
    EXPECT_EQ((std::vector<int32_t>{error.word, error.at, error.length}), (std::vector<int32_t>{1, 4, 2}));
    EXPECT_EQ(std::string(error.reason), "is not a legal move for White");
    read_words({"f5d6zz,c3"}, &error);
    EXPECT_EQ((std::vector<int32_t>{error.word, error.at, error.length}), (std::vector<int32_t>{0, 4, 2}));
}

// After a load the person, Black, moves next, as after every save the game
// makes; a list that hands the move to White describes no such game.
TEST(Transcript, OnlyGamesThatGoOnWithBlackAreMade) {
    struct Case {
        std::string words;
        bool made;
    };
    const std::vector<Case> cases = {
        {"", true},
        {"f5 d6", true},
        {"f5", false},
        {"f5 d6 c3", false},
        {"first white", false},
        {"first white c5", true},
        // White's d5 leaves Black to move.
        {"setup Wc2,Wa6,Bc6,Bg6,Wb7 a8 c8 d5", true},
        // Black has no move there and White has; in a finished game nobody
        // has, and it may be made.
        {"setup Wa1,Bb1", false},
        {"setup Wa1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        TranscriptError error{};
        read_words(split(c.words), &error);
        EXPECT_EQ(error.word, -1);
        EXPECT_EQ(std::string(error.reason),
                  c.made ? "" : "leaves White to move, but a loaded game goes on with Black's move");
    }
}

// A file the game loads may break the alternation (an older converter made
// such files): its transcript shows the colour of the move out of turn,
// which a list may no longer give.
TEST(Transcript, AMoveOutOfTurnIsShownButNotMade) {
    char text[TRANSCRIPT_SIZE];
    ASSERT_TRUE(write_transcript(record_of({2, 2, 4, 172, 45, 54, 183, 56, 128 | 64, 128 | 46}), text));
    EXPECT_EQ(std::string(text), "level 2\nfirst black\nf5 d6 Wf4\n");
    TranscriptError error{};
    read_words(split(text), &error);
    EXPECT_EQ(error.word, 6);
}

TEST(Transcript, AnUnsoundFileHasNoTranscript) {
    char text[TRANSCRIPT_SIZE];
    // Level 0, and a move that is not legal.
    EXPECT_FALSE(write_transcript(record_of({0, 2, 4, 172, 45, 54, 183}), text));
    EXPECT_FALSE(write_transcript(record_of({2, 2, 4, 172, 45, 54, 183, 11}), text));
}
