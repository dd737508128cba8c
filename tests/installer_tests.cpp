// The installer as a person or a script uses it: the menu, the keys, the file
// it rewrites (or leaves alone), its errors, and the terminal it borrows.
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "install_harness.h"
#include "platform/hosts/key_decoder.h"
#include "install_block/install_block.h"
#include "platform/pc/scan_codes.h"

namespace fs = std::filesystem;

namespace {

// Checks the decoding of terminal keys byte by byte, the installer with its input from a file, and
// the installer on a pseudo-terminal. The file tests put a QUORVEL.EXE into a scratch folder, run
// the installer there and compare its output, exit code and the file's bytes with values worked
// out here: menus_for replays the keys to build the expected text, and image_with_block makes
// files whose flags stand at known offsets. The terminal tests use TerminalSession: wait for a
// menu, type, wait for the end, then compare the terminal's settings.
const std::string SAVED = "Changes saved to QUORVEL.EXE\n\n";
const std::string NOT_SAVED = "The changes could not be saved: QUORVEL.EXE is as it was\n";
const std::string NOT_PRESENT = "The file QUORVEL.EXE is not present\n";
const std::string NO_PERMISSION = "QUORVEL.EXE cannot be changed: you have no permission to write it\n";
const std::string CORRUPTED = "The executable file has been corrupted\n";

// Anything but n reads as the yes word, so an odd byte such as x shows as ascii.
std::string display_word(char flag) { return flag == 'n' ? "graphics" : "ascii"; }
std::string sound_word(char flag) { return flag == 'n' ? "silent" : "make noise"; }

// The menus the installer prints while it works through keys from the
// starting flags: one at the start and one after every 1 or 2.
std::string menus_for(const std::string& keys, char display, char sound) {
    // display and sound are copies, so the toggling below stays inside this call. Keys 222x3 from
    // nn give four menus: the first one, then make noise, silent and make noise.
    std::string text = menu_text(display_word(display), sound_word(sound));
    for (const char key : keys) {
        // Bytes are compared one by one, so a digit after a zero byte counts as well: a zero
        // followed by 0x31 adds a menu, just as the installer takes that scan code for 1.
        if (key == '1' || key == '2') {
            char& flag = key == '1' ? display : sound;
            flag = flag == 'n' ? 'y' : 'n';
            text += menu_text(display_word(display), sound_word(sound));
        }
        if (key == '3' || key == '4') {
            break;
        }
    }
    return text;
}

// An image with a block somewhere in the middle, as a linker would leave it.
Bytes image_with_block(const std::string& flags, size_t before = 300, size_t after = 200) {
    // The fillers 0x90 and 0xCC are not letters of the marker, so it starts exactly at before, and
    // the flags follow 27 bytes later: before = 5000 puts them at 5027 and 5028.
    Bytes image(before, 0x90);
    for (const char c : std::string(MARKER_TEXT) + flags) image.push_back(static_cast<uint8_t>(c));
    image.push_back(0);
    image.insert(image.end(), after, 0xCC);
    return image;
}

// Compares up to the shorter length and says nothing of the rest, so the callers first assert that
// the sizes are equal.
std::vector<size_t> differing_offsets(const Bytes& a, const Bytes& b) {
    std::vector<size_t> offsets;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) offsets.push_back(i);
    }
    return offsets;
}

// ---------------------------------------------------------------------------
// Keys from a terminal

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::vector<int> keys;  // after the bytes and then a pause
};

TEST(KeyDecoder, TerminalSequencesBecomePcKeys) {
    // A string of its own ends the hex escape: in one literal, \x1b followed by the digit 1 would
    // be read as a single longer escape.
    const std::string esc = "\x1b";
    // An extended key comes out as two values, a zero and then its scan code, so ESC [ A gives 0,
    // SCAN_UP.
    const std::vector<DecodeCase> cases = {
        {"plain bytes", "12a\r", {'1', '2', 'a', '\r'}},
        {"arrows",
         esc + "[A" + esc + "[B" + esc + "[C" + esc + "[D",
         {0, SCAN_UP, 0, SCAN_DOWN, 0, SCAN_RIGHT, 0, SCAN_LEFT}},
        {"application arrows", esc + "OA" + esc + "OD", {0, SCAN_UP, 0, SCAN_LEFT}},
        {"home and end",
         esc + "[H" + esc + "[F" + esc + "OH" + esc + "OF",
         {0, SCAN_HOME, 0, SCAN_END, 0, SCAN_HOME, 0, SCAN_END}},
        {"home and end with digits",
         esc + "[1~" + esc + "[4~" + esc + "[7~" + esc + "[8~",
         {0, SCAN_HOME, 0, SCAN_END, 0, SCAN_HOME, 0, SCAN_END}},
        {"page keys", esc + "[5~" + esc + "[6~", {0, SCAN_PAGE_UP, 0, SCAN_PAGE_DOWN}},
        {"modified arrow", esc + "[1;5A" + esc + "[1;2D", {0, SCAN_UP, 0, SCAN_LEFT}},
        {"function keys",
         esc + "OP" + esc + "[15~" + esc + "[24~" + esc + "[[A",
         {0, SCAN_F1, 0, SCAN_F1 + 4, 0, SCAN_F12, 0, SCAN_F1}},
        {"unknown sequence dropped whole", esc + "[99~" + esc + "[200~" + esc + "[12;34x" + "2", {'2'}},
        {"Alt+N and Alt+M give the scan codes of 1 and 2", esc + "n" + esc + "M", {0, '1', 0, '2'}},
        {"Alt+digit is not the digit", esc + "1" + esc + "0", {0, SCAN_ALT_1, 0, SCAN_ALT_0}},
        {"Escape then a sign", esc + "-", {27, '-'}},
        {"lone Escape at a pause", esc, {27}},
        {"Escape before a sequence", esc + esc + "[A", {27, 0, SCAN_UP}},
        {"control byte breaks a sequence off", esc + "[1" + "\x03", {3}},
    };
    for (const DecodeCase& c : cases) {
        // A new decoder for each case, so that no half-read sequence passes to the next.
        KeyDecoder decoder{};
        std::vector<int> keys;
        uint8_t out[MAX_DECODED_KEYS];
        for (const char byte : c.bytes) {
            const uint8_t n = decode_key_byte(decoder, static_cast<uint8_t>(byte), out);
            keys.insert(keys.end(), out, out + n);
        }
        // The pause settles an Escape that nothing followed: it comes out as 27, where a following
        // [A would have made it an arrow.
        const uint8_t n = decode_key_pause(decoder, out);
        keys.insert(keys.end(), out, out + n);
        EXPECT_EQ(keys, c.keys) << c.name;
        EXPECT_FALSE(decoder_pending(decoder)) << c.name;
    }
}

// ESC [ 5 yields nothing yet and leaves the decoder pending; the tilde completes the sequence, and
// both values of the key come at once.
TEST(KeyDecoder, SequenceWaitsForItsRestAcrossReads) {
    KeyDecoder decoder{};
    uint8_t out[MAX_DECODED_KEYS];
    EXPECT_EQ(decode_key_byte(decoder, 0x1b, out), 0);
    EXPECT_EQ(decode_key_byte(decoder, '[', out), 0);
    EXPECT_EQ(decode_key_byte(decoder, '5', out), 0);
    EXPECT_TRUE(decoder_pending(decoder));
    ASSERT_EQ(decode_key_byte(decoder, '~', out), 2);
    EXPECT_EQ(out[0], 0);
    // 73 is the PC scan code of Page Up.
    EXPECT_EQ(out[1], 73);
}

// ---------------------------------------------------------------------------
// The installer on a file that holds the block

class Installer : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so no test sees another's files.
    ScratchDir dir;
    fs::path game() const { return dir.path / "QUORVEL.EXE"; }
    // options is a copy, so the keys replace its input without touching the caller's. The
    // installer runs with dir as its current folder, where it looks for QUORVEL.EXE.
    RunResult install(const std::string& keys, RunOptions options = {}) {
        options.input = keys;
        return run_program(installer_program(), dir.path, options);
    }
};

TEST_F(Installer, ShippedExecutablesShowGraphicsAndSilent) {
    for (const fs::path& executable : {fs::path(probe_program()), built_game()}) {
        place_game(executable, dir.path);
        const Bytes before = read_bytes(game());
        // 4 leaves without saving, hence the file must equal its earlier bytes in full.
        const RunResult run = install("4");
        EXPECT_EQ(run.out, menu_text("graphics", "silent")) << executable;
        EXPECT_EQ(run.exit_code, 0) << executable;
        EXPECT_EQ(read_bytes(game()), before) << executable;
    }
}

// One input and what it must leave behind. saves is true where a 3 ends the menu; otherwise no
// message is expected after the menus.
struct KeysCase {
    std::string keys;
    bool saves;
    std::string flags_after;  // the two bytes in the file afterwards
    const char* probe_says;
};

TEST_F(Installer, KeysToggleAndSaveOnlyTheTwoFlagBytes) {
    // Two presses of the same key cancel out: 113 saves nn, while 222x3 saves ny after three
    // toggles and an ignored x. In the last row the 4 that follows a zero byte ends the run before
    // 123 takes effect.
    const std::vector<KeysCase> cases = {
        {"113", true, "nn", "text_mode=0 sound_on=0\n"},
        {"3", true, "nn", "text_mode=0 sound_on=0\n"},
        {"13", true, "yn", "text_mode=1 sound_on=0\n"},
        {"123", true, "yy", "text_mode=1 sound_on=1\n"},
        {"222x3", true, "ny", "text_mode=0 sound_on=1\n"},
        {"1214", false, "nn", "text_mode=0 sound_on=0\n"},
        {"12", false, "nn", "text_mode=0 sound_on=0\n"},  // input ends: as 4
        // Other keys do nothing; an extended key whose scan code is a digit
        // acts as that digit.
        {std::string("59a\r\x1b ", 6) + std::string("\0\x48\0\x31\0\x32", 6) + "3", true, "yy",
         "text_mode=1 sound_on=1\n"},
        {std::string("\0\x34", 2) + "123", false, "nn", "text_mode=0 sound_on=0\n"},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        place_game(probe_program(), dir.path);
        // Mode 0710 differs from the 0755 that place_game sets, so a save that lost the file's own
        // mode would show below.
        fs::permissions(game(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::owner_exec |
                                    fs::perms::group_exec);
        const Bytes before = read_bytes(game());
        const std::vector<size_t> markers = marker_offsets(before);
        ASSERT_EQ(markers.size(), 1u);
        const size_t flags = markers[0] + INSTALL_MARKER_LENGTH;

        const RunResult run = install(c.keys);
        EXPECT_EQ(run.out, menus_for(c.keys, 'n', 'n') + (c.saves ? SAVED : ""));
        EXPECT_EQ(run.exit_code, 0);

        const Bytes after = read_bytes(game());
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(std::string(after.begin() + flags, after.begin() + flags + 2), c.flags_after);
        for (const size_t offset : differing_offsets(before, after)) {
            EXPECT_TRUE(offset == flags || offset == flags + 1) << "byte " << offset << " changed";
        }
        EXPECT_EQ(fs::status(game()).permissions(), fs::perms::owner_read | fs::perms::owner_write |
                                                        fs::perms::owner_exec | fs::perms::group_exec);
        // The probe is run as well: its output shows that the bytes checked above are the ones a
        // program reads.
        EXPECT_EQ(run_program(game(), dir.path).out, c.probe_says);
    }
}

TEST_F(Installer, RealGameStartsInTextModeAfterTheDisplayToggle) {
    place_game(built_game(), dir.path);
    const Bytes before = read_bytes(game());
    // Without a display or a terminal the game cannot play, but what it says
    // on the way out shows which display its block asked for. (Should a
    // window open after all, the game runs until the timeout ends it.)
    RunOptions headless;
    headless.unset_environment = {"DISPLAY", "WAYLAND_DISPLAY"};
    headless.set_environment = {{"SDL_VIDEODRIVER", "x11"}};
    headless.timeout_seconds = 10;
    // Run before the toggle, to have the message for the shipped flags to compare with.
    const RunResult shipped = run_program(game(), dir.path, headless);

    ASSERT_EQ(install("13").exit_code, 0);
    const Bytes after = read_bytes(game());
    ASSERT_EQ(after.size(), before.size());
    const size_t flags = marker_offsets(before).at(0) + INSTALL_MARKER_LENGTH;
    // 13 toggles the display alone, so exactly one byte may differ; the sound byte next to it
    // stays n.
    EXPECT_EQ(differing_offsets(before, after), std::vector<size_t>{flags});
    EXPECT_EQ(after[flags], 'y');

    const RunResult text = run_program(game(), dir.path, headless);
    // The two messages are then compared with each other and not with a fixed text, so their
    // wording may change as long as it depends on the display.
    EXPECT_NE(text.exit_code, 0);
    EXPECT_NE(shipped.err, text.err) << "the game did not notice its display byte";
}

TEST_F(Installer, FirstMarkerIsUsedAndOddFlagsShowAsYes) {
    // A false start overlapping the first marker, which has odd flag bytes,
    // and a second marker that must stay untouched.
    Bytes image =
        text_bytes(std::string("MZ...") + std::string(MARKER_TEXT).substr(0, 9) + MARKER_TEXT + "yx");
    image.push_back(0);
    const Bytes second = image_with_block("nn", 10, 10);
    image.insert(image.end(), second.begin(), second.end());
    write_bytes(game(), image);

    // The five bytes MZ... and the nine of the false start come first: 5 + 9 = 14.
    ASSERT_EQ(marker_offsets(image).front(), 14u);

    // 2 turns the sound byte x, which counts as yes, into n; the display byte y is kept.
    const RunResult run = install("23");
    EXPECT_EQ(run.out, menu_text("ascii", "make noise") + menu_text("ascii", "silent") + SAVED);
    Bytes expected = image;
    // The marker is 27 bytes long, so the display byte is at 14 + 27 and the sound byte one
    // further on.
    expected[14 + 28] = 'n';
    EXPECT_EQ(read_bytes(game()), expected);
}

struct BrokenFileCase {
    const char* name;
    std::optional<Bytes> contents;  // none: no file at all
    fs::perms mode;
    std::string message;
    bool as_other_user = false;  // run as nobody (when the tests run as root)
};

TEST_F(Installer, UnusableFilesAreReportedAndLeftAlone) {
    const Bytes block = image_with_block("nn", 0, 0);  // 30 bytes, marker first
    const fs::perms writable = fs::perms::owner_read | fs::perms::owner_write;
    // The read-only case has no change of user, so the refusal is expected even when the tests run
    // as root, whom the file's mode alone would not stop. The two cases that speak of 28 bytes
    // have room for one flag after the marker, not for two.
    const std::vector<BrokenFileCase> cases = {
        {"missing", std::nullopt, writable, NOT_PRESENT},
        {"read-only", block, fs::perms::owner_read | fs::perms::group_read, NO_PERMISSION},
        {"another user's", block, writable | fs::perms::others_read, NO_PERMISSION, true},
        {"no marker",
         text_bytes(std::string(4000, 'x') + std::string(MARKER_TEXT).substr(0, INSTALL_MARKER_LENGTH - 2) +
                    " nn"),
         writable, CORRUPTED},
        {"empty", Bytes{}, writable, CORRUPTED},
        {"28 bytes", Bytes(block.begin(), block.begin() + 28), writable, CORRUPTED},
        {"marker in the last 28 bytes", text_bytes(std::string("abc") + MARKER_TEXT + "n"), writable,
         CORRUPTED},
    };
    for (const BrokenFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The file of the case before may be read-only, and write_bytes could not open that again.
        fs::remove(game());
        if (c.contents) {
            write_bytes(game(), *c.contents);
            fs::permissions(game(), c.mode);
        }
        RunOptions options;
        if (c.as_other_user) {
            if (geteuid() != 0) continue;  // the file is the user's own
            options.user = 65534;
            // The scratch folder starts with mode 0700. The other user must be able to enter it
            // for the run to start, but gets no right to write there or to the file.
            fs::permissions(dir.path, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        }
        const RunResult run = install("13", options);
        // Although the keys ask for a toggle and a save, the message stands alone: an unusable
        // file is reported before a menu is printed.
        EXPECT_EQ(run.out, c.message);
        EXPECT_EQ(run.exit_code, 1);
        if (c.contents) {
            EXPECT_EQ(read_bytes(game()), *c.contents);
        } else {
            EXPECT_FALSE(fs::exists(game()));
        }
    }
    // A directory of that name is there, and no file to change.
    fs::remove(game());
    fs::create_directory(game());
    const RunResult directory = install("13");
    EXPECT_EQ(directory.out, "The file QUORVEL.EXE cannot be opened\n");
    EXPECT_EQ(directory.exit_code, 1);
    fs::remove(game());
    // 29 bytes with the marker first is just long enough.
    fs::remove(game());
    // That is 27 bytes of marker and two flags; the zero byte after them is not required.
    write_bytes(game(), Bytes(block.begin(), block.begin() + 29));
    EXPECT_EQ(install("4").out, menu_text("graphics", "silent"));
}

// How QUORVEL.EXE may stand: the save writes into the file itself, so
// whatever makes it the user's stays.
struct FileCase {
    const char* name;
    std::function<void(const fs::path& dir)> arrange;
    std::function<void(const fs::path& dir)> check;  // after a save that toggled the display
    bool as_other_user = false;
};

TEST_F(Installer, SaveWritesIntoTheFileItself) {
    const Bytes image = image_with_block("nn", 5000, 3000);
    Bytes saved = image;
    saved[5000 + 27] = 'y';
    const bool root = geteuid() == 0;
    // Uses EXPECT, since ASSERT returns without a value and so cannot stand in a function that
    // gives one back.
    const auto inode = [](const fs::path& file) {
        struct stat status {};
        EXPECT_EQ(stat(file.c_str(), &status), 0);
        return status.st_ino;
    };
    const fs::perms odd_mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read;
    ino_t before_inode = 0;
    // The lambdas capture by reference: before_inode is filled in by arrange and read by check
    // after the installer has run.
    const std::vector<FileCase> cases = {
        {"a link to the game elsewhere",
         [&](const fs::path& d) {
             fs::create_directory(d / "games");
             write_bytes(d / "games" / "quorvel", image);
             // The target is relative to the folder the link stands in. A save that replaced the
             // name would turn the link into a plain file.
             fs::create_symlink("games/quorvel", d / "QUORVEL.EXE");
         },
         [&](const fs::path& d) {
             EXPECT_TRUE(fs::is_symlink(d / "QUORVEL.EXE"));
             EXPECT_EQ(read_bytes(d / "games" / "quorvel"), saved);
         }},
        {"a second name, the same inode, owner, group and mode",
         [&](const fs::path& d) {
             write_bytes(d / "QUORVEL.EXE", image);
             // Both names share one inode, so second shows the new bytes only if the save writes
             // into that inode; a new file renamed into place would leave the old bytes here.
             fs::create_hard_link(d / "QUORVEL.EXE", d / "second");
             // Giving a file to another owner takes root, so the owner and group are checked in
             // that case alone.
             if (root) {
                 ASSERT_EQ(chown((d / "QUORVEL.EXE").c_str(), 1234, 5678), 0);
             }
             fs::permissions(d / "QUORVEL.EXE", odd_mode);
             before_inode = inode(d / "QUORVEL.EXE");
         },
         [&](const fs::path& d) {
             EXPECT_EQ(read_bytes(d / "second"), saved);
             EXPECT_EQ(inode(d / "QUORVEL.EXE"), before_inode);
             EXPECT_EQ(fs::status(d / "QUORVEL.EXE").permissions(), odd_mode);
             struct stat status {};
             ASSERT_EQ(stat((d / "QUORVEL.EXE").c_str(), &status), 0);
             if (root) {
                 EXPECT_EQ(status.st_uid, 1234u);
                 EXPECT_EQ(status.st_gid, 5678u);
             }
         }},
        {"a writable file in a read-only directory",
         [&](const fs::path& d) {
             // The file is written first, as the folder soon takes no new entries. Under root it
             // is given to user 65534, who then runs the installer; otherwise the present user
             // owns it already.
             write_bytes(d / "QUORVEL.EXE", image);
             if (root) {
                 ASSERT_EQ(chown((d / "QUORVEL.EXE").c_str(), 65534, 65534), 0);
             }
             // Open to every user and writable by none.
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
         },
         [&](const fs::path& d) { EXPECT_EQ(read_bytes(d / "QUORVEL.EXE"), saved); }, true},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, as the fixture's one would keep the links and rights
        // of the case before.
        ScratchDir here;
        c.arrange(here.path);
        RunOptions options;
        options.input = "13";
        if (c.as_other_user && root) options.user = 65534;
        const RunResult run = run_program(installer_program(), here.path, options);
        EXPECT_EQ(run.out, menus_for("13", 'n', 'n') + SAVED);
        EXPECT_EQ(run.exit_code, 0);
        fs::permissions(here.path, fs::perms::owner_all, fs::perm_options::add);
        c.check(here.path);
    }
}

TEST_F(Installer, FailedWriteIsReportedAsItLeftTheFile) {
    // The file-size limit stops the write at a chosen byte (for root too;
    // it also bounds the installer's output, which stays well below it). The
    // display byte stands at 5027 and the sound byte at 5028.
    struct WriteFailure {
        rlim_t stops_at;
        std::string keys;
        std::string says;
        std::string flags_after;
    };
    const std::string part_way =
        "The save failed part-way: QUORVEL.EXE now holds display mode ascii and sound mode silent\n";
    // A limit of 5028 lets bytes 0 to 5027 through. So at 5027 neither flag gets in; at 5028 the
    // display byte does, giving yn for 123; at 5029 both do, but the rest of the 8030 bytes does
    // not, and 13 is still reported as a failure although its new flags are in the file.
    const std::vector<WriteFailure> failures = {
        {1024, "123", NOT_SAVED, "nn"}, {5027, "123", NOT_SAVED, "nn"}, {5028, "123", part_way, "yn"},
        {5028, "23", NOT_SAVED, "nn"},  // the display byte written is the one it had
        {5029, "13", part_way, "yn"},
    };
    for (const WriteFailure& f : failures) {
        SCOPED_TRACE(std::to_string(f.stops_at) + " " + f.keys);
        ScratchDir here;
        const Bytes image = image_with_block("nn", 5000, 3000);
        write_bytes(here.path / "QUORVEL.EXE", image);
        RunOptions options;
        options.input = f.keys;
        options.file_size_limit = f.stops_at;
        const RunResult run = run_program(installer_program(), here.path, options);
        // The menus are the same as for a good save; the last message and the exit code tell the
        // two apart.
        EXPECT_EQ(run.out, menus_for(f.keys, 'n', 'n') + f.says);
        EXPECT_EQ(run.exit_code, 1);
        // Built from the original image, so a change to a byte other than the flags would show.
        Bytes expected = image;
        expected[5027] = static_cast<uint8_t>(f.flags_after[0]);
        expected[5028] = static_cast<uint8_t>(f.flags_after[1]);
        EXPECT_EQ(read_bytes(here.path / "QUORVEL.EXE"), expected);
    }
}

TEST_F(Installer, TwoAtOnceNeverLeaveTheGameShort) {
    // A large image keeps each save going long enough for the two to cross,
    // and a watcher, as a game starting then would, looks at the file's
    // length all the while.
    const size_t before = 8'000'000;
    const Bytes image = image_with_block("nn", before, 1'000'000);
    const size_t flags = before + INSTALL_MARKER_LENGTH;
    write_bytes(game(), image);
    // The file is not put back between rounds, so the flags carry over from one to the next, and
    // the check below leaves their values open.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::atomic<bool> running{true};
        std::atomic<off_t> shortest{static_cast<off_t>(image.size())};
        std::thread watcher([&] {
            while (running) {
                struct stat status {};
                // A failed stat counts as length 0, so a moment without the file is caught like a
                // truncated one.
                const off_t length = stat(game().c_str(), &status) == 0 ? status.st_size : 0;
                if (length < shortest) shortest = length;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
        RunOptions first;
        first.input = "13";
        RunOptions second;
        second.input = "23";
        // Both are started before either is waited for, which lets their saves overlap;
        // run_program would put one after the other.
        StartedProgram a = start_program(installer_program(), dir.path, first);
        StartedProgram b = start_program(installer_program(), dir.path, second);
        finish_program(a);
        finish_program(b);
        running = false;
        watcher.join();
        EXPECT_EQ(shortest, static_cast<off_t>(image.size()));
        const Bytes after = read_bytes(game());
        ASSERT_EQ(after.size(), image.size());
        for (const size_t offset : differing_offsets(image, after)) {
            EXPECT_TRUE(offset == flags || offset == flags + 1) << "byte " << offset << " changed";
        }
    }
}

// ---------------------------------------------------------------------------
// On a terminal: raw mode without echo, and the terminal given back

// The installer run on a pseudo-terminal, as from a person's shell.
struct TerminalSession {
    int master = -1;
    // Kept open in the test as well, so the settings can still be read after the installer has
    // ended.
    int slave = -1;
    pid_t child = -1;
    // The settings before the installer starts, which the terminal must have again at the end.
    termios cooked{};
    // Grows from the start of the session and is not cleared between waits, so wait_for is
    // satisfied at once by text that came earlier.
    std::string seen;

    explicit TerminalSession(const fs::path& dir) {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0 || tcgetattr(slave, &cooked) != 0) {
            throw std::runtime_error("no pseudo-terminal");
        }
        child = fork();
        if (child == 0) {
            // Its own session with the terminal as the controlling one, so
            // Ctrl+C reaches it as SIGINT.
            setsid();
            // This takes a session leader that has no controlling terminal yet, which is what
            // setsid has just made of the process.
            ioctl(slave, TIOCSCTTY, 0);
            dup2(slave, 0);
            dup2(slave, 1);
            dup2(slave, 2);
            // The child gives up the test's end, so that closing it in the test really hangs up
            // the terminal.
            close(master);
            if (chdir(dir.c_str()) != 0) _exit(127);
            alarm(60);
            const std::string program = installer_program();
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    ~TerminalSession() {
        // end_status sets child to -1 once it has been waited for. The check matters, because kill
        // with -1 would signal every process the user has the right to signal.
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        close(master);
        close(slave);
    }

    // Reads the terminal's output until text has appeared (at most 20 s).
    bool wait_for(const std::string& text) {
        while (seen.find(text) == std::string::npos) {
            // The time is allowed anew for each piece of output; false also covers an end or an
            // error on the terminal.
            if (!read_some(20000)) return false;
        }
        return true;
    }

    bool read_some(int wait_ms) {
        pollfd ready{master, POLLIN, 0};
        if (poll(&ready, 1, wait_ms) <= 0) return false;
        char buffer[512];
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got <= 0) return false;
        seen.append(buffer, static_cast<size_t>(got));
        return true;
    }

    void type(const std::string& keys) {
        ASSERT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // Waits for the installer to end and takes what it wrote last.
    int end_status() {
        int status = 0;
        waitpid(child, &status, 0);
        child = -1;
        // The child has ended, so what it wrote is already in the terminal's buffer and no waiting
        // is needed. The loop is there because one read takes at most 512 bytes.
        while (read_some(0)) {
        }
        return status;
    }

    void expect_terminal_restored() const {
        termios now{};
        ASSERT_EQ(tcgetattr(slave, &now), 0);
        // Compared are the fields a raw mode usually alters: echo and line input in c_lflag, the
        // treatment of typed characters in c_iflag, and the read minimum and suspend key in c_cc.
        EXPECT_EQ(now.c_lflag, cooked.c_lflag);
        EXPECT_EQ(now.c_iflag, cooked.c_iflag);
        EXPECT_EQ(now.c_cc[VMIN], cooked.c_cc[VMIN]);
        EXPECT_EQ(now.c_cc[VSUSP], cooked.c_cc[VSUSP]);
    }

    bool is_raw() const {
        termios now{};
        // Echo and line input must both be off; a failed query counts as not raw.
        return tcgetattr(slave, &now) == 0 && (now.c_lflag & (ECHO | ICANON)) == 0;
    }
};

// What the terminal shows for text: line ends become CR LF.
std::string on_screen(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        // The terminal's output processing adds the CR, so the menus match only if the installer's
        // raw mode leaves that processing on.
        if (c == '\n') shown += '\r';
        shown += c;
    }
    return shown;
}

TEST_F(Installer, OnTerminalKeysAreTakenWholeWithoutEcho) {
    place_game(probe_program(), dir.path);
    TerminalSession terminal(dir.path);
    // Typing waits for the menu, since keys sent before echo is off would turn up in seen.
    ASSERT_TRUE(terminal.wait_for(on_screen(menu_text("graphics", "silent"))));
    EXPECT_TRUE(terminal.is_raw());
    // Home and F5 carry the digit 1 in their sequences and must not act;
    // Alt+N is the PC's 0 and 0x31, which acts as 1.
    terminal.type("\x1b[1~");
    terminal.type("\x1b[15~");
    // This arrow carries a 2, the digit of the sound key, in its sequence.
    terminal.type("\x1b[2;5A");
    terminal.type("\x1bn");
    terminal.type("4");
    const int status = terminal.end_status();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Two menus and nothing else: the one toggle came from Alt+N, and an echoed key or a digit
    // taken out of a sequence would add to the text.
    EXPECT_EQ(terminal.seen, on_screen(menu_text("graphics", "silent") + menu_text("ascii", "silent")));
    terminal.expect_terminal_restored();
}

TEST_F(Installer, OnTerminalInterruptionsGiveTheTerminalBack) {
    place_game(probe_program(), dir.path);
    const Bytes before = read_bytes(game());
    struct Interruption {
        const char* name;
        int signal;
        bool by_key;  // Ctrl+C typed rather than a signal sent
    };
    for (const Interruption& i :
         {Interruption{"Ctrl+C", SIGINT, true}, Interruption{"SIGTERM", SIGTERM, false},
          Interruption{"SIGHUP", SIGHUP, false}}) {
        SCOPED_TRACE(i.name);
        TerminalSession terminal(dir.path);
        ASSERT_TRUE(terminal.wait_for(on_screen(menu_text("graphics", "silent"))));
        // Makes a change that is not saved yet, so the comparison at the end shows that an
        // interruption discards it.
        terminal.type("1");
        ASSERT_TRUE(terminal.wait_for("currently ascii"));
        if (i.by_key) {
            // The terminal itself turns byte 3 into SIGINT for its foreground processes, so this
            // case also needs raw mode to leave the signal keys working.
            terminal.type("\x03");
        } else {
            kill(terminal.child, i.signal);
        }
        const int status = terminal.end_status();
        // The installer must end by the signal itself and not by a normal exit, so that its parent
        // can see it was interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == i.signal);
        terminal.expect_terminal_restored();
        EXPECT_EQ(read_bytes(game()), before);
    }
}

}  // namespace
