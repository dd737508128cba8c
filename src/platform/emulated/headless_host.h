// The headless host: the emulated PC with no person in front of it. Time is
// virtual (a wait advances the clock at once), keys and pointer presses come
// from a script, the speaker's tones are logged with their times, and the
// screen can be taken as text lines or as pixels. Tests and the snapshot tool use it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Tone {
    uint64_t start_ms;  // virtual time the speaker went on
    uint16_t hertz;
    uint64_t duration_ms;  // how long it stayed on
};

// A fresh machine in the given text mode, the headless host installed,
// the clock at 0 ms (calendar seconds start at start_seconds), no keys.
void headless_reset(uint8_t start_mode = 3, uint32_t start_seconds = 0);

// Queues key bytes that become available at virtual time at_ms (by default
// at once). Keys are read in the order queued.
void headless_type(const std::string& keys, uint64_t at_ms = 0);
void headless_key(uint8_t key, uint64_t at_ms = 0);
// An extended key: 0 then its scan code.
void headless_extended_key(uint8_t scan_code, uint64_t at_ms = 0);
// A press of the pointer at a point of its 640 x 200 space (pc_pointer.h),
// in the same script as the keys; a point off that space is dropped when due.
void headless_press(int x, int y, uint64_t at_ms = 0);
// Keys and presses still in the script or in the machine, not yet read.
size_t headless_keys_left();

uint64_t headless_now_ms();
// Empties the logs of tones, waits and busy times (the clock and the keys stay), so a
// test can look at what one step of the program did.
void headless_clear_logs();
const std::vector<Tone>& headless_tones();
// Every wait the program made, in order, in milliseconds.
const std::vector<uint32_t>& headless_waits();

// A time the processor was busy with the program's work (at a machine speed
// other than CYCLES_MAX), apart from the waits: when it began, how long it
// took, and whether what was drawn before it had been presented.
struct BusyTime {
    uint64_t start_ms;
    uint32_t milliseconds;
    bool presented;
};
const std::vector<BusyTime>& headless_busy_times();

// How a run ended: the program called program_exit; it waited for a key
// with the script used up; the virtual clock passed the time limit; or the
// entry function simply returned (a test's own entry, not the game's).
enum class RunEnd { EXITED, OUT_OF_KEYS, OUT_OF_TIME, RETURNED };
struct RunResult {
    RunEnd end;
    uint8_t exit_code;  // when EXITED
};

// Runs entry on the headless PC until it ends the program or waits for a key
// when the script has none left (the run is then abandoned at that wait).
// Game and screen functions may also be called straight from a test after
// headless_reset(); a key wait with no keys left, the time limit or
// program_exit then throws a std::exception that names what happened.
RunResult headless_run(void (*entry)());

// A run (or a direct call) is abandoned when the virtual clock passes this
// many milliseconds: a program that polls the keyboard between waits and
// never gets a key would otherwise run for ever. One hour unless set;
// headless_reset() restores the default.
void headless_set_time_limit(uint64_t limit_ms);
// A program that tests for a key this many times in a row with no time
// passing is spinning; the host then treats the test as a key wait.
constexpr uint32_t HEADLESS_SPIN_POLLS = 100000;

// The screen now: 25 lines of 80 characters as UTF-8 (code page 437 mapped
// to Unicode) in a text mode; 200 lines of 640 '#' (colour 1) and '.' in mode 6.
// In mode 6 text_snapshot reads the cells back as the BIOS does: a cell that
// is exactly a glyph of the font is its character, an empty cell a blank, any
// other drawing '▒'. pixel_snapshot is empty in a text mode.
std::vector<std::string> text_snapshot();
std::vector<std::string> pixel_snapshot();
// The mode 6 screen as a binary PBM image (empty in a text mode), and the
// same written to a file; false when it cannot be written.
std::string pbm_image();
bool write_pbm(const std::string& path);
// The character code at a text cell, 1-based; in mode 6 the character whose
// glyph the cell shows (32 for an empty cell), or 0 for any other drawing.
uint8_t text_char_at(int column, int row);
// Whether a text-mode cursor is on the screen (never in graphics mode).
bool cursor_visible();
// Mode 6 pixel, 0 or 1.
int pixel_at(int x, int y);
