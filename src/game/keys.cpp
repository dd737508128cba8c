// Keyboard helpers over the PC's key buffer.
#include "game/keys.h"

#include "platform/pc/pc_keyboard.h"

uint8_t read_upper_key() { return upper_case(read_key()); }

void discard_waiting_keys() {
    while (key_waiting()) read_key();
}
