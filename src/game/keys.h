// Reading the keyboard as every part of the game does: letters compared in
// upper case, and keys typed ahead thrown away wherever an earlier key must
// not act.
#pragma once
#include <cstdint>

constexpr uint8_t KEY_ENTER = 13;
constexpr uint8_t KEY_SPACE = 32;

// Only a to z change.
inline uint8_t upper_case(uint8_t key) {
    return (key >= 'a' && key <= 'z') ? static_cast<uint8_t>(key - 'a' + 'A') : key;
}
uint8_t read_upper_key();
// Throws away the keys waiting, and the pointer's presses, which stand for keys.
void discard_waiting_keys();
