// The emulated PC: the BIOS video services and teletype in both kinds of
// mode, the keyboard buffer, the headless host's clock, keys and tones, the
// DOS file calls, and the font table against its drawings.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "../tools/font/glyph_art.h"
#include "platform/emulated/font8x8.h"
#include "platform/emulated/headless_host.h"
#include "platform/emulated/machine.h"
#include "platform/pc/pc_console.h"
#include "platform/pc/pc_exit.h"
#include "platform/pc/pc_file.h"
#include "platform/pc/pc_keyboard.h"
#include "platform/pc/pc_speaker.h"
#include "platform/pc/pc_timer.h"
#include "platform/pc/pc_video.h"
#include "platform/pc/scan_codes.h"
#include "support/golden.h"

namespace {

// The string goes out by pointer and length, so a zero byte inside it would not end it. The length
// is cut to 16 bits, so a text must stay below 65536 bytes.
void write(const std::string& text) { console_write(text.data(), static_cast<uint16_t>(text.size())); }

// Rows and columns count from 1 here, while bios_set_cursor counts from 0, and an index into the
// result is again a column from 0. Text written at cursor (5, 2) is therefore found at
// row_text(3).substr(5, 2). The characters are raw codes, not UTF-8, so one byte is one column.
std::string row_text(int row) {
    std::string text;
    for (int column = 1; column <= TEXT_COLUMNS; ++column) {
        text += static_cast<char>(text_char_at(column, row));
    }
    return text;
}

// The text cell's lines in mode 6, top to bottom.
std::string cell_pixels(int column, int row) {
    // Column and row count from 1: cell (3, 2) covers x 16..23 and y 8..15. Each line gives eight
    // characters and a closing slash, which keeps the eight lines readable in a failure message.
    std::string pixels;
    for (int y = 8 * (row - 1); y < 8 * row; ++y) {
        for (int x = 8 * (column - 1); x < 8 * column; ++x) pixels += pixel_at(x, y) ? '#' : '.';
        pixels += '/';
    }
    return pixels;
}

// The parameter is the video mode. A test must pass it on to headless_reset and bios_set_mode
// itself, since the fixture has no set-up of its own.
class Platform : public ::testing::TestWithParam<uint8_t> {};

// --- Video -----------------------------------------------------------------

TEST(Video, SetModeClearsAllMemoryAndHomesTheCursor) {
    for (const uint8_t mode : {MODE_TEXT_COLOUR, MODE_CGA_HIRES, MODE_TEXT_MONO}) {
        headless_reset();
        // The junk bytes and the moved cursor make sure that a mode set which cleared or homed
        // nothing would be noticed.
        std::memset(machine().video, 0xA5, VIDEO_MEMORY_SIZE);
        bios_set_cursor(40, 12);
        bios_set_mode(mode);
        EXPECT_EQ(bios_get_mode(), mode);
        EXPECT_EQ(machine().cursor_column, 0);
        EXPECT_EQ(machine().cursor_row, 0);
        const bool text = mode != MODE_CGA_HIRES;
        for (uint16_t offset = 0; offset < VIDEO_MEMORY_SIZE; ++offset) {
            // A text cell is a pair of bytes, the character at the even offset and its attribute
            // at the odd one, so a blank screen repeats ' ' and TEXT_ATTRIBUTE. In mode 6 a blank
            // screen is all zero bits.
            const uint8_t blank = !text ? 0 : offset % 2 == 0 ? ' ' : TEXT_ATTRIBUTE;
            // ASSERT ends the test at the first wrong byte; EXPECT could report every byte of
            // video memory.
            ASSERT_EQ(machine().video[offset], blank) << "mode " << int(mode) << " offset " << offset;
        }
    }
}

TEST(Video, CursorOffTheScreenIsHidden) {
    headless_reset();
    EXPECT_TRUE(cursor_visible());
    bios_set_cursor(255, 255);
    EXPECT_FALSE(cursor_visible());
    // Column 79 of row 24 is the last cell on the screen. The cursor shows again there, so being
    // hidden follows from the position and does not stick.
    bios_set_cursor(79, 24);
    EXPECT_TRUE(cursor_visible());
    bios_set_mode(MODE_CGA_HIRES);
    EXPECT_FALSE(cursor_visible()) << "graphics mode shows no cursor";
}

TEST(Video, PixelsUseTheInterleavedLayout) {
    headless_reset(MODE_CGA_HIRES);
    bios_set_mode(MODE_CGA_HIRES);
    struct Case {
        uint16_t x, y, offset;
        uint8_t bits;
    };
    // Even lines start at offset 0 and odd ones at 0x2000, with 80 bytes a line and the leftmost
    // pixel in the top bit. For (639, 199) that is 0x2000 + 80 * 99 + 79 = 0x3F3F, with bit 0x80
    // >> 7 = 0x01.
    const Case cases[] = {
        {0, 0, 0x0000, 0x80},     {7, 0, 0x0000, 0x01},    {8, 1, 0x2001, 0x80},
        {639, 199, 0x3F3F, 0x01}, {100, 2, 80 + 12, 0x08}, {3, 3, 0x2000 + 80, 0x10},
    };
    for (const Case& c : cases) {
        bios_write_pixel(c.x, c.y, 1);
        EXPECT_EQ(machine().video[c.offset], c.bits) << c.x << "," << c.y;
        EXPECT_EQ(pixel_at(c.x, c.y), 1);
        // Each case clears its pixel again, so every byte compared holds one bit only and the scan
        // of all memory below starts from zero.
        bios_write_pixel(c.x, c.y, 0);
        EXPECT_EQ(machine().video[c.offset], 0) << c.x << "," << c.y;
    }
    // Bit 7 of the colour XORs; pixels off the screen are ignored.
    bios_write_pixel(5, 5, 0x81);
    // The second XOR write undoes the first, taking the pixel from 0 to 1 and back to 0.
    bios_write_pixel(5, 5, 0x81);
    bios_write_pixel(640, 0, 1);
    bios_write_pixel(0, 200, 1);
    for (const uint8_t byte : machine().video) ASSERT_EQ(byte, 0);
    // A poke lands where the layout says the pixels are.
    video_poke(0x2000 + 80 * 2 + 1, 0xFF);
    EXPECT_EQ(pixel_snapshot()[5].substr(6, 12), "..########..");
}

TEST(Video, ReadCharBackInBothModes) {
    headless_reset();
    bios_set_cursor(10, 3);
    // The hex escape stops at Q, which is no hex digit, so this writes two characters: 0xC4 and
    // 'Q'.
    write("\xC4Q");
    // Writing moved the cursor on to column 12, and a read takes the cell under the cursor, so it
    // has to be put back first.
    bios_set_cursor(10, 3);
    EXPECT_EQ(bios_read_char(), 0xC4);
    bios_set_cursor(11, 3);
    EXPECT_EQ(bios_read_char(), 'Q');
    bios_set_cursor(12, 3);
    EXPECT_EQ(bios_read_char(), ' ');

    // In mode 6 a cell is recognised by its glyph; anything else is 0.
    bios_set_mode(MODE_CGA_HIRES);
    bios_set_cursor(10, 3);
    write("Q");
    bios_set_cursor(10, 3);
    EXPECT_EQ(bios_read_char(), 'Q');
    bios_set_cursor(11, 3);
    EXPECT_EQ(bios_read_char(), ' ');
    // This lights the top left pixel of cell (11, 3), a blank cell until now. The cursor is still
    // there because reading a character does not move it.
    bios_write_pixel(8 * 11, 8 * 3, 1);
    EXPECT_EQ(bios_read_char(), 0);
}

// --- Teletype --------------------------------------------------------------

TEST_P(Platform, TeletypeWrapsAfterColumn80) {
    headless_reset(GetParam());
    bios_set_mode(GetParam());
    bios_set_cursor(78, 4);
    write("ABC");
    // The cursor counts from 0 and text_char_at from 1, so column 78 of row 4 is read back as (79,
    // 5). The third character no longer fits and starts the next row.
    EXPECT_EQ(text_char_at(79, 5), 'A');
    EXPECT_EQ(text_char_at(80, 5), 'B');
    EXPECT_EQ(text_char_at(1, 6), 'C');
    EXPECT_EQ(machine().cursor_column, 1);
    EXPECT_EQ(machine().cursor_row, 5);
    // A character in column 80 of a middle row only moves the cursor on.
    bios_set_cursor(79, 10);
    write("Z");
    // The wrap happens at once, with the character that fills column 80, and does not wait for the
    // next one.
    EXPECT_EQ(machine().cursor_column, 0);
    EXPECT_EQ(machine().cursor_row, 11);
    EXPECT_EQ(text_char_at(1, 1), ' ') << "nothing scrolled";
}

TEST_P(Platform, CarriageReturnAndLineFeed) {
    headless_reset(GetParam());
    bios_set_mode(GetParam());
    bios_set_cursor(5, 2);
    // From (5, 2), "ab" fills columns 5 and 6. The return and line feed lead to (0, 3), where "cd"
    // fills columns 0 and 1, and the bare line feed then goes down to (2, 4) for "ef".
    write("ab\r\ncd\nef");
    EXPECT_EQ(row_text(3).substr(5, 2), "ab");
    EXPECT_EQ(row_text(4).substr(0, 2), "cd");
    EXPECT_EQ(row_text(5).substr(2, 2), "ef") << "a bare line feed keeps the column";
}

TEST_P(Platform, LineEndOrWrapOnRow25ScrollsTheScreen) {
    const uint8_t mode = GetParam();
    for (const char* trigger : {"\r\n", "X"}) {
        headless_reset(mode);
        bios_set_mode(mode);
        bios_set_cursor(0, 0);
        write("top");
        bios_set_cursor(0, 1);
        write("second");
        bios_set_cursor(0, 24);
        write("bottom");
        // The wrap needs the cursor in the last column first, while the line end works from
        // wherever "bottom" left it.
        if (trigger[0] == 'X') {
            bios_set_cursor(79, 24);
            write("X");
        } else {
            write(trigger);
        }
        // One scroll moves every row up by one: row 2 to row 1, and row 25 to row 24. The wrapping
        // X moves up as well, but stands in column 80, outside the six characters compared.
        EXPECT_EQ(row_text(1).substr(0, 6), "second") << "trigger " << int(trigger[0]);
        EXPECT_EQ(row_text(24).substr(0, 6), "bottom");
        EXPECT_EQ(row_text(25), std::string(80, ' '));
        EXPECT_EQ(machine().cursor_row, 24);
        EXPECT_EQ(machine().cursor_column, 0);
    }
}

// The test framework needs a different name for each parameter, made of letters, digits or
// underscores. Both text modes would be called "Text", so adding the second one to the list needs
// another name here.
std::string mode_name(const ::testing::TestParamInfo<uint8_t>& mode) {
    return mode.param == MODE_CGA_HIRES ? "Mode6" : "Text";
}
INSTANTIATE_TEST_SUITE_P(TextAndGraphics, Platform, ::testing::Values(MODE_TEXT_COLOUR, MODE_CGA_HIRES),
                         mode_name);

TEST(Teletype, GlyphReplacesTheWholeCellInMode6) {
    headless_reset();
    bios_set_mode(MODE_CGA_HIRES);
    // The lit block is the whole of cursor cell (2, 1), which cell_pixels calls (3, 2). Any pixel
    // the glyph failed to clear would show up as an extra '#'.
    for (uint16_t y = 8; y < 16; ++y)
        for (uint16_t x = 16; x < 24; ++x) bios_write_pixel(x, y, 1);
    bios_set_cursor(2, 1);
    write("-");
    EXPECT_EQ(cell_pixels(3, 2), "......../......../......../######../......../......../......../......../");
}

TEST(Teletype, TextKeepsTheCellAttribute) {
    headless_reset();
    video_poke(7, 0x70);  // the attribute of cell (3, 0)
    bios_set_cursor(3, 0);
    write("x");
    // The attribute of column 3 is at offset 2 * 3 + 1 = 7 and its character at 6. Teletype output
    // changes only the character byte.
    EXPECT_EQ(machine().video[7], 0x70);
    EXPECT_EQ(machine().video[6], 'x');
}

// --- Snapshots -------------------------------------------------------------

TEST(Snapshot, TextScreenAsUtf8) {
    headless_reset(MODE_TEXT_MONO);
    bios_set_cursor(0, 0);
    write("\xDA\xC4\xBF \xFA\xDB\xB0 ok");
    // Ten characters were written, so 70 blanks fill the row to 80 columns. The box and block
    // characters take several bytes each in UTF-8, so the string is longer than 80 bytes.
    EXPECT_EQ(text_snapshot()[0], "┌─┐ ·█░ ok" + std::string(70, ' '));
    EXPECT_EQ(text_snapshot().size(), 25u);
}

// Every printable character on the graphics screen: the picture shows the
// font as drawn, and reading the screen back must give the same text.
TEST(Snapshot, FontSheetInMode6) {
    headless_reset();
    bios_set_mode(MODE_CGA_HIRES);
    std::string sheet;
    // The counter is an int so that it can pass FONT_LAST and end the loop, even where a byte
    // would wrap round.
    for (int code = FONT_FIRST; code <= FONT_LAST; ++code) sheet += static_cast<char>(code);
    bios_set_cursor(2, 1);
    // The sheet is 95 characters long: 48 go on this row and the other 47 two rows below.
    write(sheet.substr(0, 48));
    bios_set_cursor(2, 3);
    write(sheet.substr(48));
    bios_set_cursor(2, 5);
    write("Quorvel: What is your move?");
    // The pixel falls into the first cell of the bottom row, which then matches no glyph. The
    // snapshot shows it as a shaded block, three bytes long in UTF-8, hence the three-byte slice
    // below.
    bios_write_pixel(0, 199, 1);
    const std::vector<std::string> text = text_snapshot();
    EXPECT_EQ(text[1].substr(2, 48), sheet.substr(0, 48));
    EXPECT_EQ(text[3].substr(2, 47), sheet.substr(48));
    EXPECT_EQ(text[24].substr(0, 3), "▒") << "a drawing that is no character";
    EXPECT_TRUE(matches_golden_image("platform_font_sheet"));
    EXPECT_TRUE(matches_golden("platform_font_sheet_text", text));
}

// The committed table must be what the drawings say.
TEST(Font, TableMatchesTheDrawings) {
    GlyphTable drawn;
    const std::string problem =
        read_glyph_art(std::string(QUORVEL_SOURCE_DIR) + "/tools/font/glyphs.txt", drawn);
    // A failed read ends the test here and shows the reader's message, since comparing glyphs that
    // were not read would say nothing about the font.
    ASSERT_EQ(problem, "");
    for (int index = 0; index < FONT_GLYPHS; ++index) {
        EXPECT_EQ(std::memcmp(FONT_8X8[index], drawn[index].data(), 8), 0)
            << "glyph '" << char(FONT_FIRST + index) << "' differs: rebuild the font_table target";
    }
}

// --- Keyboard and the headless clock ---------------------------------------

TEST(Keyboard, KeysInOrderWithExtendedKeys) {
    headless_reset();
    headless_type("aQ");
    headless_extended_key(SCAN_UP);
    headless_key('\r');
    // An extended key counts as two here, a 0 followed by its scan code, so four keys leave five
    // bytes to read.
    EXPECT_EQ(headless_keys_left(), 5u);
    EXPECT_TRUE(key_waiting());
    EXPECT_TRUE(key_waiting()) << "testing does not read";
    const uint8_t expected[] = {'a', 'Q', 0, 0x48, '\r'};
    for (const uint8_t key : expected) EXPECT_EQ(read_key(), key);
    EXPECT_FALSE(key_waiting());
    EXPECT_EQ(headless_keys_left(), 0u);
    // Reading keys that are already due takes no time on the virtual clock.
    EXPECT_EQ(headless_now_ms(), 0u);
}

TEST(Keyboard, FutureKeysArriveWithTheClock) {
    headless_reset();
    headless_key('1', 500);
    headless_key('2', 900);
    EXPECT_FALSE(key_waiting());
    wait_ms(400);
    EXPECT_FALSE(key_waiting());
    // The clock now stands at exactly 500, and a key due at that very moment already counts as
    // waiting.
    wait_ms(100);
    EXPECT_TRUE(key_waiting());
    // A key wait sleeps until the next key's time, and is not a program wait.
    EXPECT_EQ(read_key(), '1');
    wait_for_key();
    EXPECT_EQ(headless_now_ms(), 900u);
    EXPECT_EQ(read_key(), '2');
    EXPECT_EQ(headless_waits(), (std::vector<uint32_t>{400, 100}));
}

TEST(Keyboard, KeysTypedDuringAWaitStayBuffered) {
    headless_reset();
    headless_type("xy", 10);
    wait_ms(1000);
    // The keys reached the buffer while the clock ran, before anything asked for them.
    EXPECT_EQ(machine().key_count, 2);
    EXPECT_EQ(read_key(), 'x');
    EXPECT_EQ(read_key(), 'y');
}

TEST(Keyboard, AFullBufferHoldsBackTheRestOfTheScript) {
    headless_reset();
    // Ten more keys are scripted than the buffer has room for. They must all come out in order, so
    // the ones that do not fit stay in the script until reading makes room.
    for (int index = 0; index < KEY_BUFFER_SIZE + 10; ++index) headless_key(static_cast<uint8_t>(index));
    for (int index = 0; index < KEY_BUFFER_SIZE + 10; ++index) {
        ASSERT_EQ(read_key(), static_cast<uint8_t>(index));
    }
}

TEST(Keyboard, TheBufferHoldsFifteenKeysAnExtendedKeyCountingOnce) {
    headless_reset();
    Machine& pc = machine();
    for (int index = 0; index < 14; ++index) ASSERT_TRUE(machine_push_key(pc, 'a'));
    // The fifteenth key brings two bytes, so the limit counts keys and not bytes: 14 + 1 keys, but
    // 16 bytes.
    machine_push_extended_key(pc, 0x48);
    EXPECT_EQ(machine_keys_held(pc), 15);
    // A sixteenth key is dropped, an extended one whole.
    EXPECT_FALSE(machine_push_key(pc, 'b'));
    // If half of this key got in, the reads below would meet a stray 0 or 0x50.
    machine_push_extended_key(pc, 0x50);
    for (int index = 0; index < 14; ++index) ASSERT_EQ(read_key(), 'a');
    EXPECT_EQ(read_key(), 0);
    // Once its 0 is read, the scan code left belongs to a key already taken.
    EXPECT_EQ(machine_keys_held(pc), 0);
    // There is room again, although 0x48 is still unread. The new key has to queue behind that
    // scan code and must not replace it.
    EXPECT_TRUE(machine_push_key(pc, 'c'));
    EXPECT_EQ(read_key(), 0x48);
    EXPECT_EQ(read_key(), 'c');
    EXPECT_FALSE(key_waiting());
}

TEST(Headless, TonesAndWaitsOnTheVirtualClock) {
    // The second argument sets the calendar's starting second. The clock in milliseconds still
    // begins at 0.
    headless_reset(MODE_TEXT_COLOUR, 1000);
    wait_ms(20);
    speaker_on(440);
    wait_ms(80);
    speaker_off();
    speaker_on(100);
    wait_ms(300);
    speaker_on(200);  // a new tone ends the one before
    wait_ms(5);
    const std::vector<Tone>& tones = headless_tones();
    ASSERT_EQ(tones.size(), 3u);
    EXPECT_EQ(tones[0].start_ms, 20u);
    EXPECT_EQ(tones[0].hertz, 440);
    EXPECT_EQ(tones[0].duration_ms, 80u);
    EXPECT_EQ(tones[1].start_ms, 100u);
    EXPECT_EQ(tones[1].duration_ms, 300u);
    EXPECT_EQ(tones[2].duration_ms, 5u) << "a tone still sounding counts so far";
    EXPECT_EQ(headless_now_ms(), 405u);
    EXPECT_EQ(headless_waits(), (std::vector<uint32_t>{20, 80, 300, 5}));
    // At 405 ms no full second has passed. The next wait brings the clock to 1005 ms, and the
    // calendar moves on by one.
    EXPECT_EQ(calendar_seconds(), 1000u);
    wait_ms(600);
    EXPECT_EQ(calendar_seconds(), 1001u);

    // Clearing the logs keeps the tone that is still sounding.
    headless_clear_logs();
    EXPECT_TRUE(headless_waits().empty());
    speaker_off();
    ASSERT_EQ(headless_tones().size(), 1u);
    EXPECT_EQ(headless_tones()[0].hertz, 200);
    // The tone began at 400 ms and ends at 1005 ms, so its length still counts from its real start
    // and not from the clearing of the logs.
    EXPECT_EQ(headless_tones()[0].duration_ms, 605u);
}

TEST(Headless, WaitsShowTheScreenFirst) {
    headless_reset();
    write("x");
    EXPECT_TRUE(machine().video_dirty);
    wait_ms(1);
    EXPECT_FALSE(machine().video_dirty);
    write("y");
    // The key is there before the read, so the screen is shown even when read_key has nothing to
    // wait for.
    headless_key('k');
    read_key();
    EXPECT_FALSE(machine().video_dirty);
}

void exits_with_three() {
    read_key();
    program_exit(3);
}
// The loop has no exit of its own: the run ends inside read_key once the script has no more keys.
void reads_forever() {
    for (;;) read_key();
}
// Keys are read only after a successful test, so running out of them never blocks this entry and
// only the time limit can stop it.
void polls_between_waits() {
    for (;;) {
        if (key_waiting()) read_key();
        wait_ms(1000);
    }
}
// Nothing here waits or sleeps, yet the first loop must see its key and the second must end the
// run. Testing the keyboard over and over therefore has to be enough to bring on both.
void spins_on_the_key_test() {
    while (!key_waiting()) {
    }
    read_key();
    while (!key_waiting()) {
    }
}
void returns() { wait_ms(7); }

TEST(Headless, HowRunsEnd) {
    // The exit code means something only for EXITED; the other ends expect 0.
    struct Case {
        void (*entry)();
        const char* keys;
        RunEnd end;
        uint8_t code;
    };
    const Case cases[] = {
        {exits_with_three, "k", RunEnd::EXITED, 3},
        {exits_with_three, "", RunEnd::OUT_OF_KEYS, 0},
        {reads_forever, "abc", RunEnd::OUT_OF_KEYS, 0},
        {polls_between_waits, "ab", RunEnd::OUT_OF_TIME, 0},
        {spins_on_the_key_test, "a", RunEnd::OUT_OF_KEYS, 0},
        {returns, "", RunEnd::RETURNED, 0},
    };
    for (const Case& c : cases) {
        headless_reset();
        headless_set_time_limit(60 * 1000);
        headless_type(c.keys, 5);
        const RunResult result = headless_run(c.entry);
        EXPECT_EQ(result.end, c.end) << "keys \"" << c.keys << "\"";
        EXPECT_EQ(result.exit_code, c.code);
        EXPECT_EQ(headless_keys_left(), 0u);
    }
    EXPECT_LE(headless_now_ms(), 60u * 1000 + 1000);
}

TEST(Headless, DirectCallsReportAStuckWait) {
    headless_reset();
    // Outside headless_run there is no run to end, so a read that could never finish throws and
    // does not hang the test program.
    EXPECT_THROW(read_key(), std::exception);
}

// --- Files -----------------------------------------------------------------

class Files : public ::testing::Test {
protected:
    // Each test works in an empty directory of its own, named after the seed and the test, with
    // leftovers of an earlier run removed first. It becomes the current directory because the
    // tests use bare DOS-style names.
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() /
                    ("quorvel_files_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory);
        previous = std::filesystem::current_path();
        std::filesystem::current_path(directory);
    }
    void TearDown() override {
        // The directory has to be left before it is removed, or the process would stay in one that
        // no longer exists.
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
    // Binary mode keeps "\r\n" and other control bytes as they are. A failed ASSERT leaves only
    // this helper, so the calling test runs on, already marked as failed.
    static void put(const char* name, const std::string& contents) {
        std::ofstream file(name, std::ios::binary | std::ios::trunc);
        file << contents;
        ASSERT_TRUE(file.good()) << name;
    }
    // Reads back through the same file calls, up to 256 bytes, so longer contents would come back
    // cut short. A failed read gives an empty string, and a file that cannot be opened gives
    // "(missing)".
    static std::string get(const char* name) {
        const int16_t handle = file_open(name, FILE_READ);
        if (handle < 0) return "(missing)";
        char buffer[256];
        const int32_t count = file_read(handle, buffer, sizeof buffer);
        file_close(handle);
        return std::string(buffer, static_cast<size_t>(count < 0 ? 0 : count));
    }
    std::filesystem::path directory;
    std::filesystem::path previous;
};

TEST_F(Files, BinaryReadWriteSeekAndLength) {
    // The length is given because the zero byte would otherwise end the string after two
    // characters.
    const std::string bytes("\r\n\x00\x1A\xFF\n", 6);
    put("GAME.BIN", bytes);
    const int16_t handle = file_open("GAME.BIN", FILE_READ_WRITE);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(file_length(handle), 6);
    char buffer[16];
    EXPECT_EQ(file_read(handle, buffer, 4), 4);
    EXPECT_EQ(file_read(handle, buffer + 4, 10), 2) << "a short read at the end";
    EXPECT_EQ(std::string(buffer, 6), bytes);
    EXPECT_EQ(file_read(handle, buffer, 10), 0);
    // Without going back to the start, the write would add two bytes at the end and the length
    // would become 8.
    ASSERT_TRUE(file_seek_start(handle));
    EXPECT_EQ(file_write(handle, "AB", 2), 2);
    EXPECT_EQ(file_length(handle), 6);
    EXPECT_TRUE(file_close(handle));
    EXPECT_EQ(get("GAME.BIN"), "AB" + bytes.substr(2));
}

TEST_F(Files, OpenNeverCreates) {
    put("A.GAM", "short");
    EXPECT_EQ(file_open("MISSING.GAM", FILE_READ), -1);
    EXPECT_EQ(file_open("MISSING.GAM", FILE_READ_WRITE), -1);
    EXPECT_FALSE(std::filesystem::exists("MISSING.GAM"));
    // A file opened for reading cannot be written.
    const int16_t handle = file_open("A.GAM", FILE_READ);
    EXPECT_EQ(file_write(handle, "x", 1), -1);
    EXPECT_TRUE(file_close(handle));
    EXPECT_FALSE(file_close(handle)) << "closing twice";
    EXPECT_EQ(file_length(-1), -1);
}

TEST_F(Files, AReadOnlyFileIsNotOpenedForWriting) {
    // No write bit is DOS's read-only attribute, which stops root too.
    put("LOCKED.GAM", "kept");
    std::filesystem::permissions("LOCKED.GAM", std::filesystem::perms::owner_read);
    EXPECT_EQ(file_open("LOCKED.GAM", FILE_READ_WRITE), -1);
    EXPECT_EQ(get("LOCKED.GAM"), "kept");
}

TEST_F(Files, OnlyAPlainFileHasALength) {
    std::filesystem::create_directory("FOLDER");
    for (const char* name : {"FOLDER", "/dev/null", "/dev/zero"}) {
        const int16_t handle = file_open(name, FILE_READ);
        ASSERT_GE(handle, 0) << name;
        // Opening such a name succeeds, so a caller has to look for the -1 from file_length to
        // tell it from a plain file.
        EXPECT_EQ(file_length(handle), -1) << name;
        file_close(handle);
    }
}

TEST_F(Files, RenameReplaces) {
    put("NEW.TMP", "new");
    put("OLD.GAM", "old");
    EXPECT_TRUE(file_rename("NEW.TMP", "OLD.GAM"));
    EXPECT_EQ(get("OLD.GAM"), "new");
    EXPECT_EQ(get("NEW.TMP"), "(missing)");
    // The source went away with the first rename, so a second one has nothing to move and fails.
    EXPECT_FALSE(file_rename("NEW.TMP", "OTHER"));
}

}  // namespace
