// QUORVEL.GAM: a save and a load give back the same game; a file that no
// game could have written is refused and changes nothing; a save that fails
// leaves the previous file whole.
#include "game_support.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>

#include "game/person_turn.h"
#include "game/saved_game.h"
#include "game/start_menu.h"

using namespace game_test;

namespace {

void take_turn() { person_turn(game_board, person_move); }
void run_menu() { run_start_menu(game_board, game_level, computer_first); }

std::vector<uint8_t> read_bytes(const char* name) {
    std::ifstream file(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void write_bytes(const char* name, const std::vector<uint8_t>& bytes) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A sound record: the opening, BLACK on 43, WHITE on 33.
std::vector<uint8_t> sound_file() {
    std::vector<uint8_t> bytes(RECORD_SIZE, 0);
    const uint8_t start[] = {2, 2, 4, 172, 45, 54, 183, 43, 128 | 33};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    return bytes;
}

}  // namespace

TEST_F(GameTest, SaveThenLoadGivesBackBoardRecordAndLevel) {
    type_when_asked("d3\r");  // level 3, then BLACK on 43; the computer answers
    type_when_asked("s");
    EXPECT_FALSE(run_piece([] { run_turn_loop(); }));  // waits in the next turn
    EXPECT_EQ(message_line(), shown("   What is your move?  "));  // a save says nothing
    const GameRecord saved = game_record;
    const Board position = game_board;
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), record_bytes(saved));

    // A new game at another level; L brings the saved one back.
    game_level = 1;
    start_new_game();
    draw_game_screen(game_board, game_level);
    computer_first = 1;
    type_when_asked("L");
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(record_bytes(game_record), record_bytes(saved));
    EXPECT_EQ(board_text(game_board), board_text(position));
    for (int16_t cell = 0; cell < 100; ++cell) EXPECT_EQ(game_board[cell], position[cell]) << cell;
    EXPECT_EQ(game_level, 3);
    EXPECT_EQ(computer_first, 0);
    EXPECT_EQ(screen_board_rows(), board_text(position));
    const int16_t white = count_pieces(position, WHITE);
    EXPECT_EQ(screen_text(60, 8, 12), "Level 3  :" + std::string(white < 10 ? " " : "") + std::to_string(white));
}

TEST_F(GameTest, FilesNoGameCouldHaveWrittenAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto with = [](std::initializer_list<std::pair<int, int>> changes) {
        std::vector<uint8_t> bytes = sound_file();
        for (const auto& [index, value] : changes) bytes[index] = static_cast<uint8_t>(value);
        return bytes;
    };
    std::vector<uint8_t> short_file = sound_file(), long_file = sound_file();
    short_file.pop_back();
    long_file.push_back(0);
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one byte short", short_file},
        {"one byte long", long_file},
        {"level 0", with({{0, 0}})},
        {"level 4", with({{0, 4}})},
        {"level -1", with({{0, 0xFF}})},
        {"first mover 0", with({{1, 0}})},
        {"first mover 3", with({{1, 3}})},
        {"65 set-up pieces", with({{2, 65}})},
        {"a zero among the set-up pieces", with({{6, 0}, {7, 0}, {8, 0}})},
        {"column 0", with({{7, 40}})},
        {"column 9", with({{7, 49}})},
        {"square 89", with({{7, 89}})},
        {"square 0 for WHITE", with({{8, 128}})},
        {"square 99 for WHITE", with({{8, 128 | 99}})},
        {"a set-up square named twice", with({{2, 5}, {7, 183}, {8, 0}})},
        {"a move on a named square", with({{8, 128 | 43}})},
        {"a move after a free entry", with({{10, 128 | 35}})},
        {"a move nobody could play", with({{7, 11}})},
        {"a move legal only for the other colour", with({{7, 128 | 43}, {8, 0}})},
    };

    // Before: a set-up position at level 1, something that L must not touch.
    game_level = 1;
    set_position(board_from_rows({"B.......", "........", "........", "...WB...",
                                  "...BW...", "........", "........", ".......W"}));
    const GameRecord record_before = game_record;
    const Board board_before = game_board;
    for (const Case& c : cases) {
        write_bytes(SAVED_GAME_NAME, c.bytes);
        computer_first = 1;
        type_when_asked("LP");  // L does nothing, so the menu waits for P
        ASSERT_TRUE(run_piece(run_menu)) << c.what;
        EXPECT_EQ(computer_first, 0) << c.what;
        EXPECT_EQ(record_bytes(game_record), record_bytes(record_before)) << c.what;
        EXPECT_EQ(board_text(game_board), board_text(board_before)) << c.what;
        EXPECT_EQ(game_level, 1) << c.what;
        EXPECT_EQ(screen_text(60, 8, 7), "Level 1") << c.what;
        EXPECT_EQ(read_bytes(SAVED_GAME_NAME), c.bytes) << c.what;
    }

    // No file at all is the same.
    std::filesystem::remove(SAVED_GAME_NAME);
    type_when_asked("LC");
    ASSERT_TRUE(run_piece(run_menu));
    EXPECT_EQ(computer_first, 1);
    EXPECT_EQ(record_bytes(game_record), record_bytes(record_before));
}

TEST_F(GameTest, SoundFilesOfEveryShapeAreTaken) {
    std::vector<uint8_t> no_pieces(RECORD_SIZE, 0);
    no_pieces[0] = 3;
    no_pieces[1] = 1;
    std::vector<uint8_t> full(RECORD_SIZE, 0);
    full[0] = 1;
    full[1] = 2;
    full[2] = 64;
    int16_t i = RECORD_FIRST_ENTRY;
    for (Square square = 11; square <= 88; ++square)
        if (!is_ring_cell(square)) full[i++] = static_cast<uint8_t>(square % 2 ? square : square | 128);
    for (const std::vector<uint8_t>& bytes : {sound_file(), no_pieces, full}) {
        write_bytes(SAVED_GAME_NAME, bytes);
        GameRecord record;
        Board board;
        ASSERT_EQ(load_game(record, board), 1);
        EXPECT_EQ(record_bytes(record), bytes);
        Board rebuilt;
        rebuild_position(record, rebuilt);
        EXPECT_EQ(board_text(board), board_text(rebuilt));
    }
}

TEST_F(GameTest, AFailedSaveKeepsThePreviousFileWhole) {
    const std::vector<uint8_t> first = record_bytes(game_record);
    ASSERT_TRUE(run_piece([] { save_game(game_record); }));
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), first);

    game_record[RECORD_LEVEL] = 3;
    append_move(game_record, BLACK, 43);
    const std::vector<uint8_t> second = record_bytes(game_record);
    type_when_asked("S");  // the save command in the person's turn
    EXPECT_FALSE(run_piece(take_turn));
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), second);  // the later save replaces the earlier

    // The new file cannot even be made.
    append_move(game_record, WHITE, 33);
    std::filesystem::create_directory(SAVED_GAME_SCRATCH);
    save_game(game_record);
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), second);
    std::filesystem::remove(SAVED_GAME_SCRATCH);

    // The disk fills up half-way through the write.
    rlimit old_limit{};
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = 30;
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    save_game(game_record);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), second);
    EXPECT_FALSE(std::filesystem::exists(SAVED_GAME_SCRATCH));

    // And once the disk has room again the save goes through.
    save_game(game_record);
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), record_bytes(game_record));
    EXPECT_FALSE(std::filesystem::exists(SAVED_GAME_SCRATCH));
}
