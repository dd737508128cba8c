// QUORVEL.GAM: a save and a load give back the same game; a file that no
// game could have written is refused and changes nothing; a save that fails
// leaves the previous file whole.
#include "game_support.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A record a game can reach: the opening, BLACK on 43, WHITE on 33.
std::vector<uint8_t> playable_file() {
    std::vector<uint8_t> bytes(RECORD_SIZE, 0);
    const uint8_t start[] = {2, 2, 4, 172, 45, 54, 183, 43, 128 | 33};
    std::copy(std::begin(start), std::end(start), bytes.begin());
    return bytes;
}

}  // namespace

TEST_F(GameTest, SaveThenLoadGivesBackBoardRecordAndLevel) {
    type_when_asked("d3\r");  // level 3, then BLACK on 43; the computer answers
    type_when_asked("s");
    EXPECT_FALSE(run_piece([] { run_turn_loop(); }));             // waits in the next turn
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
    EXPECT_EQ(screen_text(60, 8, 12),
              "Level 3  :" + std::string(white < 10 ? " " : "") + std::to_string(white));
}

TEST_F(GameTest, FilesNoGameCouldHaveWrittenAreRefusedAndChangeNothing) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    auto with = [](std::initializer_list<std::pair<int, int>> changes) {
        std::vector<uint8_t> bytes = playable_file();
        for (const auto& [index, value] : changes) bytes[index] = static_cast<uint8_t>(value);
        return bytes;
    };
    std::vector<uint8_t> short_file = playable_file();
    short_file.pop_back();
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one byte short", short_file},
        {"level 0", with({{0, 0}})},
        {"level 4", with({{0, 4}})},
        {"level -1", with({{0, 0xFF}})},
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
    set_position(board_from_rows(
        {"B.......", "........", "........", "...WB...", "...BW...", "........", "........", ".......W"}));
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
    // Byte 1 is kept as read, whatever it holds: nothing decides by it.
    std::vector<uint8_t> odd_first_mover = playable_file();
    odd_first_mover[1] = 0xFF;
    for (const std::vector<uint8_t>& bytes : {playable_file(), no_pieces, full, odd_first_mover}) {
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

TEST_F(GameTest, ALongerFileLoadsFromItsFirst67Bytes) {
    // A DOS copy may add a 1Ah end mark; anything after the record is left.
    std::vector<uint8_t> copied = playable_file();
    copied[1] = 0;
    copied.push_back(0x1A);
    std::vector<uint8_t> padded = playable_file();
    padded.insert(padded.end(), 4000, 0xEE);
    for (const std::vector<uint8_t>& bytes : {copied, padded}) {
        write_bytes(SAVED_GAME_NAME, bytes);
        GameRecord record;
        Board board;
        ASSERT_EQ(load_game(record, board), 1) << bytes.size();
        EXPECT_EQ(record_bytes(record), std::vector<uint8_t>(bytes.begin(), bytes.begin() + RECORD_SIZE));
    }
}

namespace {

// Runs body in a child process and gives its exit code (100 + the signal
// when a signal ended it). An alarm ends a child that waits for ever, so a
// hang fails the test instead of stopping it; a child may also give up root
// or take limits without touching the test program.
int in_child(const std::function<int()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        alarm(5);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

int load_in_child() {
    return in_child([] {
        GameRecord record;
        Board board;
        return int{load_game(record, board)};
    });
}

// Saves game_record as the user nobody would where the test runs as root,
// for whom permission bits stop nothing.
int save_as_other_user() {
    return in_child([] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 2;
        save_game(game_record);
        return 0;
    });
}

std::filesystem::perms mode_of(const char* name) { return std::filesystem::status(name).permissions(); }

// The scratch name this process saves through.
std::string own_scratch() { return "." + std::string(SAVED_GAME_SCRATCH) + "." + std::to_string(getpid()); }

// Whether a save left a scratch file of its own in the folder, whichever
// process made it.
bool scratch_left(const char* folder = ".") {
    const std::string prefix = "." + std::string(SAVED_GAME_SCRATCH) + ".";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) return true;
    }
    return false;
}

}  // namespace

TEST_F(GameTest, ANameThatIsNoPlainFileIsRefusedWithoutWaiting) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"a FIFO with no writer", [] { ASSERT_EQ(mkfifo(SAVED_GAME_NAME, 0644), 0); }},
        {"a link to a FIFO",
         [] {
             ASSERT_EQ(mkfifo("pipe", 0644), 0);
             std::filesystem::create_symlink("pipe", SAVED_GAME_NAME);
         }},
        {"a link to an endless device",
         [] { std::filesystem::create_symlink("/dev/zero", SAVED_GAME_NAME); }},
        {"a directory", [] { std::filesystem::create_directory(SAVED_GAME_NAME); }},
        {"a link to nothing", [] { std::filesystem::create_symlink("nowhere", SAVED_GAME_NAME); }},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(SAVED_GAME_NAME);
        std::filesystem::remove("pipe");
        c.make();
        EXPECT_EQ(load_in_child(), 0) << c.what;
    }
}

TEST_F(GameTest, ASaveKeepsTheUsersFileAsItIs) {
    namespace fs = std::filesystem;
    const std::vector<uint8_t> old_game = playable_file();
    append_move(game_record, BLACK, 43);
    const std::vector<uint8_t> new_game = record_bytes(game_record);
    const bool root = geteuid() == 0;
    // Open to every user, so one who is not root can come in, and writable
    // by none.
    const fs::perms read_only_directory = fs::perms::owner_read | fs::perms::owner_exec |
                                          fs::perms::group_read | fs::perms::group_exec |
                                          fs::perms::others_read | fs::perms::others_exec;

    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> check;  // after the save; a scratch file is never left
        bool as_other_user = false;
    };
    const std::vector<Case> cases = {
        {"a read-only file is not replaced",
         [&] {
             write_bytes(SAVED_GAME_NAME, old_game);
             fs::permissions(SAVED_GAME_NAME, fs::perms::owner_read | fs::perms::group_read);
         },
         [&] {
             EXPECT_EQ(read_bytes(SAVED_GAME_NAME), old_game);
             EXPECT_EQ(mode_of(SAVED_GAME_NAME), fs::perms::owner_read | fs::perms::group_read);
         }},
        {"a link is saved through",
         [&] {
             fs::create_directory("elsewhere");
             write_bytes("elsewhere/game", old_game);
             fs::create_symlink("elsewhere/game", SAVED_GAME_NAME);
         },
         [&] {
             EXPECT_TRUE(fs::is_symlink(SAVED_GAME_NAME));
             EXPECT_EQ(read_bytes("elsewhere/game"), new_game);
             EXPECT_FALSE(scratch_left("elsewhere"));
         }},
        {"a link to an empty file is saved through",
         [&] {
             write_bytes("empty", {});
             fs::create_symlink("empty", SAVED_GAME_NAME);
         },
         [&] {
             EXPECT_TRUE(fs::is_symlink(SAVED_GAME_NAME));
             EXPECT_EQ(read_bytes("empty"), new_game);
         }},
        {"a link to what is no saved game is kept, and nothing is saved",
         [&] {
             write_bytes("thesis.txt", {'m', 'i', 'n', 'e'});
             fs::create_symlink("thesis.txt", SAVED_GAME_NAME);
         },
         [&] {
             EXPECT_EQ(read_bytes("thesis.txt"), std::vector<uint8_t>({'m', 'i', 'n', 'e'}));
         }},
        {"another name of what is no saved game is kept, and nothing is saved",
         [&] {
             write_bytes("thesis.txt", std::vector<uint8_t>(200, 'w'));
             fs::create_hard_link("thesis.txt", SAVED_GAME_NAME);
         },
         [&] { EXPECT_EQ(read_bytes(SAVED_GAME_NAME), std::vector<uint8_t>(200, 'w')); }},
        {"the permission bits stay",
         [&] {
             write_bytes(SAVED_GAME_NAME, old_game);
             fs::permissions(SAVED_GAME_NAME, fs::perms::owner_read | fs::perms::owner_write |
                                                  fs::perms::group_read | fs::perms::group_write);
         },
         [&] {
             EXPECT_EQ(read_bytes(SAVED_GAME_NAME), new_game);
             EXPECT_EQ(mode_of(SAVED_GAME_NAME), fs::perms::owner_read | fs::perms::owner_write |
                                                     fs::perms::group_read | fs::perms::group_write);
         }},
        {"another name of the file sees the new game",
         [&] {
             write_bytes(SAVED_GAME_NAME, old_game);
             fs::create_hard_link(SAVED_GAME_NAME, "COPY.GAM");
         },
         [&] {
             EXPECT_EQ(read_bytes(SAVED_GAME_NAME), new_game);
             EXPECT_EQ(read_bytes("COPY.GAM"), new_game);
         }},
        {"a leftover scratch file is made anew, and another program's is left alone",
         [&] {
             write_bytes(SAVED_GAME_NAME, old_game);
             write_bytes(own_scratch().c_str(), std::vector<uint8_t>(500, 'x'));
             write_bytes(SAVED_GAME_SCRATCH, std::vector<uint8_t>(500, 'x'));
         },
         [&] {
             EXPECT_EQ(read_bytes(SAVED_GAME_NAME), new_game);
             EXPECT_EQ(read_bytes(SAVED_GAME_SCRATCH), std::vector<uint8_t>(500, 'x'));
             fs::remove(SAVED_GAME_SCRATCH);
         }},
        {"a scratch name planted as a link is never followed",
         [&] {
             write_bytes("victim", {'k', 'e', 'e', 'p'});
             fs::create_symlink("victim", own_scratch());
         },
         [&] {
             EXPECT_EQ(read_bytes("victim"), std::vector<uint8_t>({'k', 'e', 'e', 'p'}));
             EXPECT_EQ(read_bytes(SAVED_GAME_NAME), new_game);
         }},
        {"no scratch file possible: the file itself is written",
         [&] {
             write_bytes(SAVED_GAME_NAME, old_game);
             fs::create_directory(own_scratch());
         },
         [&] {
             EXPECT_EQ(read_bytes(SAVED_GAME_NAME), new_game);
             fs::remove(own_scratch());
         }},
        {"a read-only directory: the file itself is written",
         [&] {
             write_bytes(SAVED_GAME_NAME, old_game);
             if (root) {
                 ASSERT_EQ(chown(SAVED_GAME_NAME, 65534, 65534), 0);
             }
             fs::permissions(".", read_only_directory);
         },
         [&] {
             fs::permissions(".", fs::perms::owner_all);
             EXPECT_EQ(read_bytes(SAVED_GAME_NAME), new_game);
         },
         true},
        {"a read-only directory and no file: nothing is saved",
         [&] { fs::permissions(".", read_only_directory); },
         [&] {
             fs::permissions(".", fs::perms::owner_all);
             EXPECT_FALSE(fs::exists(SAVED_GAME_NAME));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::directory_entry& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        c.arrange();
        if (c.as_other_user) {
            EXPECT_EQ(save_as_other_user(), 0);
        } else {
            save_game(game_record);
        }
        c.check();
        EXPECT_FALSE(scratch_left());
    }
}

TEST_F(GameTest, ASaveKeepsTheOwnerOfTheFile) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another owner";
    write_bytes(SAVED_GAME_NAME, playable_file());
    ASSERT_EQ(chown(SAVED_GAME_NAME, 1234, 5678), 0);
    save_game(game_record);
    struct stat status {};
    ASSERT_EQ(stat(SAVED_GAME_NAME, &status), 0);
    EXPECT_EQ(status.st_uid, 1234u);
    EXPECT_EQ(status.st_gid, 5678u);
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), record_bytes(game_record));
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

    // The disk fills up before or half-way through the write (a file-size
    // limit): the write fails and the game goes on, with the signal's
    // default action in place as in a shell. A file with another name,
    // written where it is, keeps its old bytes under both names.
    append_move(game_record, WHITE, 33);
    struct Case {
        const char* what;
        rlim_t limit;
        bool linked;
    };
    for (const Case& c :
         {Case{"no room", 0, false}, Case{"room for 30 bytes", 30, false},
          Case{"no room, another name", 0, true}, Case{"room for 30 bytes, another name", 30, true}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("BACKUP.GAM");
        if (c.linked) std::filesystem::create_hard_link(SAVED_GAME_NAME, "BACKUP.GAM");
        const rlimit limit{c.limit, c.limit};
        const int ended = in_child([&] {
            std::signal(SIGXFSZ, SIG_DFL);
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
            return save_game(game_record) ? 1 : 0;
        });
        EXPECT_EQ(ended, 0) << "1: saved; 100 + the signal that ended the save";
        EXPECT_EQ(read_bytes(SAVED_GAME_NAME), second);
        if (c.linked) {
            EXPECT_EQ(read_bytes("BACKUP.GAM"), second);
        }
        EXPECT_FALSE(scratch_left());
    }
    std::filesystem::remove("BACKUP.GAM");

    // And once the disk has room again the save goes through.
    save_game(game_record);
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), record_bytes(game_record));
    EXPECT_FALSE(scratch_left());
}

namespace {

// A disk that reports every commit as done and loses what it was given, as
// a full network disk or DOSBox on a full host disk can: while it is armed,
// fsync (the commit of the file service) empties the file.
bool losing_disk = false;

}  // namespace

extern "C" int fsync(int descriptor) {
    if (losing_disk && ::ftruncate(descriptor, 0) != 0) return -1;
    return static_cast<int>(::syscall(SYS_fsync, descriptor));
}

TEST_F(GameTest, TwoProgramsSavingInOneFolderLeaveEachOtherAlone) {
    // Two games (or a game and quorvel-gam) saving at the same moments: a
    // shared scratch file would be removed or renamed by the other. Each
    // child's exit code is how many of its saves failed.
    pid_t children[2];
    for (pid_t& child : children) {
        child = fork();
        if (child == 0) {
            alarm(20);
            int failed = 0;
            for (int i = 0; i < 100; ++i) failed += save_game(game_record) ? 0 : 1;
            _exit(failed);
        }
    }
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "saves failed";
    }
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), record_bytes(game_record));
    EXPECT_FALSE(scratch_left());
}

TEST_F(GameTest, ASaveThatTheDiskLosesIsCaughtBeforeTheOldFileIsTouched) {
    const std::vector<uint8_t> before = playable_file();
    write_bytes(SAVED_GAME_NAME, before);
    append_move(game_record, BLACK, 43);
    losing_disk = true;
    const bool saved = save_game(game_record);
    losing_disk = false;
    EXPECT_FALSE(saved);
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), before);
    EXPECT_FALSE(scratch_left());
}

namespace {

// The headless host noting the message line at every key wait, and with
// something done to the files at the second, as a person might do between
// two saves.
class ChangingFilesHost final : public ForwardingHost {
public:
    explicit ChangingFilesHost(std::function<void()> change) : change_(std::move(change)) {}
    std::vector<std::string> messages;

    void wait_for_input(Machine& pc) override {
        messages.push_back(message_line());
        if (messages.size() == 2) change_();
        ForwardingHost::wait_for_input(pc);
    }

private:
    std::function<void()> change_;
};

const std::string NOT_SAVED = " The game was not saved";

}  // namespace

TEST_F(GameTest, ASaveThatFailsSaysSoWithTheIllegalMoveCueAndTheTurnGoesOn) {
    // QUORVEL.GAM is a directory, so the first S fails; the directory goes
    // while the game waits, and the second S works and takes the message
    // away. The turn then goes on with D.
    EXPECT_EQ(NOT_SAVED.size(), 23u);
    std::filesystem::create_directory(SAVED_GAME_NAME);
    ChangingFilesHost changing([] { std::filesystem::remove(SAVED_GAME_NAME); });
    headless_clear_logs();
    type_when_asked("SSd3");
    EXPECT_FALSE(changing.run(take_turn));
    ASSERT_GE(changing.messages.size(), 3u);
    EXPECT_EQ(changing.messages[1], shown(NOT_SAVED));
    EXPECT_EQ(changing.messages[2], shown("   What is your move?  "));
    ASSERT_EQ(headless_tones().size(), 1u);  // the failed save's only
    EXPECT_EQ(headless_tones()[0].hertz, 100);
    EXPECT_EQ(headless_tones()[0].duration_ms, 300u);
    EXPECT_EQ(game_level, 3);
    std::vector<uint8_t> saved = record_bytes(game_record);
    saved[RECORD_LEVEL] = 2;  // saved before D
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), saved);

    // A full disk (a file-size limit of nothing) in a child that may take
    // the limit: the message, and the previous file as it was.
    const std::vector<uint8_t> before = read_bytes(SAVED_GAME_NAME);
    append_move(game_record, BLACK, 43);
    const int failed = in_child([] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 2;
        type_when_asked("S");
        run_piece(take_turn);
        return message_line() == shown(NOT_SAVED) ? 0 : 1;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), before);
    EXPECT_FALSE(scratch_left());
}

TEST_F(GameTest, ASaveCutOffBeforeItsRenameIsLoadedAndThenFinished) {
    // The state a power cut leaves between the delete of QUORVEL.GAM and the
    // rename of the scratch file: only the scratch file holds the game.
    namespace fs = std::filesystem;
    const std::vector<uint8_t> cut_off = playable_file();
    write_bytes(SAVED_GAME_SCRATCH, cut_off);
    GameRecord record;
    Board board;
    ASSERT_EQ(load_game(record, board), 1);
    EXPECT_EQ(record_bytes(record), cut_off);

    // The next save renames it first: should that save fail, the game that
    // was cut off is QUORVEL.GAM.
    const int ended = in_child([] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit none{0, 0};
        if (setrlimit(RLIMIT_FSIZE, &none) != 0) return 2;
        return save_game(game_record) ? 1 : 0;
    });
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(read_bytes(SAVED_GAME_NAME), cut_off);
    EXPECT_FALSE(fs::exists(SAVED_GAME_SCRATCH));

    // A scratch file is not taken while QUORVEL.GAM is there (a save that
    // never reached its rename), nor when it is partial, a link, or has
    // another name.
    std::vector<uint8_t> partial = cut_off;
    partial.resize(40);
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const std::vector<Case> cases = {
        {"QUORVEL.GAM is there",
         [&] {
             write_bytes(SAVED_GAME_NAME, {});
             write_bytes(SAVED_GAME_SCRATCH, cut_off);
         }},
        {"a partial scratch file", [&] { write_bytes(SAVED_GAME_SCRATCH, partial); }},
        {"a link",
         [&] {
             write_bytes("elsewhere", cut_off);
             fs::create_symlink("elsewhere", SAVED_GAME_SCRATCH);
         }},
        {"a file with another name",
         [&] {
             write_bytes("elsewhere", cut_off);
             fs::create_hard_link("elsewhere", SAVED_GAME_SCRATCH);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::directory_entry& entry : fs::directory_iterator(".")) fs::remove_all(entry.path());
        c.arrange();
        EXPECT_EQ(load_game(record, board), 0);
        save_game(game_record);
        EXPECT_EQ(read_bytes(SAVED_GAME_NAME), record_bytes(game_record));
        EXPECT_TRUE(!fs::exists("elsewhere") || read_bytes("elsewhere") == cut_off);
    }
}
