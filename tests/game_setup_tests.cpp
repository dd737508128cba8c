// The set-up editor: what Enter writes into the record for the opening, an
// empty board and a full one; the cursor's limits; lower-case keys.
#include "game_support.h"

#include "game/setup_editor.h"
#include "platform/pc/scan_codes.h"

using namespace game_test;

namespace {

void edit() { edit_board_setup(game_board, game_record); }

// Keys that walk the cursor from 43 to 11 and then along every row in turn,
// typing one key on each square (for square 11 + 10 r + c, key(r, c)).
template <typename KeyForSquare>
void walk_every_square(KeyForSquare key_for) {
    extended_when_asked(SCAN_HOME);
    extended_when_asked(SCAN_HOME);
    extended_when_asked(SCAN_UP);
    for (int row = 1; row <= 8; ++row) {
        for (int step = 0; step < 8; ++step) {
            const int column = row % 2 ? 1 + step : 8 - step;
            type_when_asked(std::string(1, key_for(static_cast<Square>(row * 10 + column))));
            if (step < 7) extended_when_asked(row % 2 ? SCAN_RIGHT : SCAN_LEFT);
        }
        extended_when_asked(SCAN_DOWN);
    }
}

}  // namespace

TEST_F(GameTest, EnterAtOnceWritesTheOpeningAndDropsEveryMove) {
    // Whatever the record held, only its level and first mover stay.
    game_record[RECORD_LEVEL] = 3;
    game_record[RECORD_FIRST_MOVER] = WHITE;
    append_move(game_record, BLACK, 43);
    append_move(game_record, WHITE, 33);
    type_when_asked("\r");
    ASSERT_TRUE(run_piece(edit));
    std::vector<uint8_t> expected(RECORD_SIZE, 0);
    const uint8_t start[] = {3, WHITE, 4, 172, 45, 54, 183};
    std::copy(std::begin(start), std::end(start), expected.begin());
    EXPECT_EQ(record_bytes(game_record), expected);
    EXPECT_EQ(screen_frames(), "");
}

TEST_F(GameTest, EmptyingTheBoardWritesNoPieces) {
    extended_when_asked(SCAN_RIGHT);
    type_when_asked(" ");
    extended_when_asked(SCAN_RIGHT);
    type_when_asked(" ");
    extended_when_asked(SCAN_DOWN);
    type_when_asked(" ");
    extended_when_asked(SCAN_LEFT);
    type_when_asked(" \x1b\r");  // Esc does not leave the editor
    ASSERT_TRUE(run_piece(edit));
    EXPECT_EQ(game_record[RECORD_SETUP_COUNT], 0);
    for (int16_t i = RECORD_FIRST_ENTRY; i < RECORD_SIZE; ++i) EXPECT_EQ(game_record[i], 0) << i;
    std::string empty_rows;
    for (int row = 0; row < 8; ++row) empty_rows += "........\n";
    EXPECT_EQ(screen_board_rows(), empty_rows);
    EXPECT_EQ(board_text(game_board), empty_rows);
}

TEST_F(GameTest, AFullBoardFillsTheWholeRecordInSquareOrder) {
    // Lower case and upper case alike, a checkerboard of the two colours.
    walk_every_square([](Square square) { return (square / 10 + square % 10) % 2 ? 'w' : 'B'; });
    type_when_asked("\r");
    ASSERT_TRUE(run_piece(edit));
    EXPECT_EQ(game_record[RECORD_SETUP_COUNT], 64);
    int16_t i = RECORD_FIRST_ENTRY;
    for (Square square = 11; square <= 88; ++square) {
        if (is_ring_cell(square)) continue;
        const bool white = (square / 10 + square % 10) % 2;
        EXPECT_EQ(game_record[i++], white ? (128 | square) : square) << square;
        EXPECT_EQ(game_board[square], white ? WHITE : BLACK) << square;
    }
    EXPECT_EQ(screen_board_rows(), board_text(game_board));
}

TEST_F(GameTest, TheEditorCursorStopsAtTheEdges) {
    for (int i = 0; i < 5; ++i) extended_when_asked(SCAN_UP);    // up to row 1, and beyond
    for (int i = 0; i < 5; ++i) extended_when_asked(SCAN_LEFT);  // to column 1, and beyond
    extended_when_asked(SCAN_HOME);                              // Home out of the corner
    type_when_asked("b");
    for (int i = 0; i < 9; ++i) extended_when_asked(SCAN_DOWN);
    for (int i = 0; i < 9; ++i) extended_when_asked(SCAN_RIGHT);
    extended_when_asked(SCAN_PAGE_DOWN);  // Page Down out of the corner
    type_when_asked("w");
    extended_when_asked(SCAN_PAGE_UP);  // Page Up on the right edge: up to 78
    type_when_asked("b\r");
    ASSERT_TRUE(run_piece(edit));
    const std::vector<uint8_t> setup = {7, 11, 128 | 44, 45, 54, 128 | 55, 78, 128 | 88};
    EXPECT_EQ(std::vector<uint8_t>(game_record.byte + 2, game_record.byte + 10), setup);
}
