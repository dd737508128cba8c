// Keyboard helpers over the PC's key buffer.
#include "game/keys.h"

#include "platform/pc/pc_keyboard.h"
#include "platform/pc/pc_pointer.h"

uint8_t read_upper_key() { return upper_case(read_key()); }

void discard_waiting_keys() {
    while (key_waiting()) read_key();
    PointerPress press;
    while (pointer_press_waiting()) read_pointer_press(press);
}
