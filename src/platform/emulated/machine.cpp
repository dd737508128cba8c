// The one emulated PC of the process and its power-on state.
#include "machine.h"

#include "video_memory.h"

namespace {
Machine the_machine;
}

Machine& machine() { return the_machine; }

void machine_reset(uint8_t start_mode) {
    the_machine = Machine{};
    the_machine.mode = start_mode;
    clear_video_memory(the_machine, start_mode);
    the_machine.video_dirty = true;
}

bool machine_push_key(Machine& pc, uint8_t key) {
    if (pc.key_count == KEY_BUFFER_SIZE) return false;
    pc.keys[(pc.key_head + pc.key_count) % KEY_BUFFER_SIZE] = key;
    ++pc.key_count;
    return true;
}

void machine_push_extended_key(Machine& pc, uint8_t scan_code) {
    if (machine_push_key(pc, 0)) machine_push_key(pc, scan_code);
}

bool machine_push_press(Machine& pc, int column, int row) {
    if (column < 1 || column > TEXT_COLUMNS || row < 1 || row > TEXT_ROWS) return false;
    if (pc.press_count == PRESS_BUFFER_SIZE) return false;
    pc.presses[(pc.press_head + pc.press_count) % PRESS_BUFFER_SIZE] =
        PointerPress{static_cast<uint8_t>(column), static_cast<uint8_t>(row)};
    ++pc.press_count;
    return true;
}
