// The emulated PC's state: one 16 KB video memory, the BIOS video state,
// the keyboard buffer, the pointer's presses and the speaker. The services
// in pc_*.h act on it; a host shows it to a person (or to a test) and feeds
// it keys, presses and time.
#pragma once
#include <cstdint>

#include "platform/pc/pc_pointer.h"
#include "shared_values.h"  // CYCLES_DEFAULT and the range --cycles takes

constexpr uint16_t VIDEO_MEMORY_SIZE = 0x4000;
// A PC's BIOS keeps 15 keys, an extended key in one word as a plain key;
// here the 0 and the scan code are two bytes, so the bytes have room for 15
// extended keys and the scan code of one already half read.
constexpr uint16_t KEY_BUFFER_KEYS = 15;
constexpr uint16_t KEY_BUFFER_SIZE = 32;
constexpr uint8_t PRESS_BUFFER_SIZE = 16;
constexpr uint8_t MODE_TEXT_COLOUR = 3;
constexpr uint8_t MODE_CGA_HIRES = 6;
constexpr uint8_t MODE_TEXT_MONO = 7;
constexpr uint8_t TEXT_COLUMNS = 80;
constexpr uint8_t TEXT_ROWS = 25;
constexpr uint16_t CGA_WIDTH = 640;
constexpr uint16_t CGA_HEIGHT = 200;
constexpr uint8_t TEXT_ATTRIBUTE = 0x07;  // light grey on black

// The machine's speed, in DOSBox's cycles per millisecond: CYCLES_DEFAULT is
// the speed ./play.sh dos gives DOSBox, about a 286 at 10 to 12 MHz (a
// little slower than the slowest 386SX the game needs), at which the
// computer is seen to think; CYCLES_MAX lets no time pass for work.
constexpr uint32_t CYCLES_MAX = 0;

struct Machine {
    uint8_t video[VIDEO_MEMORY_SIZE];
    uint8_t mode;
    uint8_t cursor_column;  // 0-based; 255 puts the cursor off the screen
    uint8_t cursor_row;
    uint8_t keys[KEY_BUFFER_SIZE];
    uint16_t key_head;    // next key to read
    uint16_t key_count;   // bytes, not keys
    bool scan_code_next;  // the byte at key_head is the scan code of a key whose 0 was read
    PointerPress presses[PRESS_BUFFER_SIZE];
    uint8_t press_head;  // next press to take
    uint8_t press_count;
    uint16_t speaker_hertz;  // 0 when the speaker is off
    bool video_dirty;        // something was drawn since the host last showed it
    uint32_t cycles_per_ms;  // the speed; CYCLES_MAX (at power-on) or more
    uint64_t cycles_owed;    // work not yet a whole millisecond at that speed
    // The PC's own clock: the milliseconds the program has used on it, its
    // work at the machine's speed and its waits. A host running in real
    // time lets real time catch up with it (emulated/clock_pace.h).
    uint64_t clock_ms;
};

Machine& machine();

// Puts the machine into its power-on state in the given text mode, at full
// speed; a start-up sets cycles_per_ms afterwards.
void machine_reset(uint8_t start_mode = MODE_TEXT_COLOUR);

// Appends a key byte to the machine's keyboard buffer; false when the
// buffer already holds KEY_BUFFER_KEYS keys (a real PC beeps and drops the
// key). The scan code after an extended key's 0 is always taken.
bool machine_push_key(Machine& pc, uint8_t key);
// An extended key: 0, then its scan code; dropped whole when the buffer is full.
void machine_push_extended_key(Machine& pc, uint8_t scan_code);
// How many keys the buffer holds, an extended key counting once.
uint16_t machine_keys_held(const Machine& pc);
// A press of the pointer at a point of its 640 x 200 space (pc_pointer.h);
// false when it lies off that space or the buffer is full (the press is
// then dropped).
bool machine_push_press(Machine& pc, int x, int y);
// Whether the machine holds anything the program's key wait ends for.
inline bool machine_has_input(const Machine& pc) { return pc.key_count > 0 || pc.press_count > 0; }
