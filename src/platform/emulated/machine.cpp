// The one emulated PC of the process and its power-on state.
#include "machine.h"

#include "video_memory.h"

namespace {
// Keys and presses wait in two rings, each a head index and a count: a push writes at head plus
// count, wrapped at the ring's size, and leaves the head alone.
Machine the_machine;
}

Machine& machine() { return the_machine; }

void machine_reset(uint8_t start_mode) {
    // Zeroing every field also empties both rings and leaves cycles_per_ms at 0, which is
    // CYCLES_MAX.
    the_machine = Machine{};
    the_machine.mode = start_mode;
    clear_video_memory(the_machine, start_mode);
    the_machine.video_dirty = true;
}

namespace {

struct HeldKeys {
    uint16_t keys;
    bool open_extended;  // the last byte is a 0 still waiting for its scan code
};

HeldKeys held_keys(const Machine& pc) {
    HeldKeys held{};
    // The scan code of a half-read extended key is skipped, so it takes none of the 15 places. The
    // bytes 'a', 0, 72 count as two keys; 'a', 0 also count as two, but with open_extended set.
    for (uint16_t at = pc.scan_code_next ? 1 : 0; at < pc.key_count;) {
        ++held.keys;
        if (pc.keys[(pc.key_head + at) % KEY_BUFFER_SIZE] != 0) {
            ++at;
            continue;
        }
        held.open_extended = at + 1 == pc.key_count;
        at = static_cast<uint16_t>(at + 2);
    }
    return held;
}

}  // namespace

uint16_t machine_keys_held(const Machine& pc) { return held_keys(pc).keys; }

bool machine_push_key(Machine& pc, uint8_t key) {
    const HeldKeys held = held_keys(pc);
    // Refusing the scan code here would leave a lone 0 that takes the next key's byte as its own.
    if (!held.open_extended && held.keys >= KEY_BUFFER_KEYS) return false;
    if (pc.key_count == KEY_BUFFER_SIZE) return false;
    pc.keys[(pc.key_head + pc.key_count) % KEY_BUFFER_SIZE] = key;
    ++pc.key_count;
    return true;
}

void machine_push_extended_key(Machine& pc, uint8_t scan_code) {
    if (machine_push_key(pc, 0)) machine_push_key(pc, scan_code);
}

bool machine_push_press(Machine& pc, int x, int y) {
    if (x < 0 || x >= POINTER_WIDTH || y < 0 || y >= POINTER_HEIGHT) return false;
    if (pc.press_count == PRESS_BUFFER_SIZE) return false;
    pc.presses[(pc.press_head + pc.press_count) % PRESS_BUFFER_SIZE] =
        PointerPress{static_cast<int16_t>(x), static_cast<int16_t>(y)};
    ++pc.press_count;
    return true;
}
