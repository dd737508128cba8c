// The PC keyboard's scan codes: the byte that follows the 0 of an extended
// key in the BIOS keyboard buffer.
#pragma once
#include <cstdint>

constexpr uint8_t SCAN_F1 = 59;  // F1 to F10 run on from here
constexpr uint8_t SCAN_HOME = 71;
constexpr uint8_t SCAN_UP = 72;
constexpr uint8_t SCAN_PAGE_UP = 73;
constexpr uint8_t SCAN_LEFT = 75;
constexpr uint8_t SCAN_RIGHT = 77;
constexpr uint8_t SCAN_END = 79;
constexpr uint8_t SCAN_DOWN = 80;
constexpr uint8_t SCAN_PAGE_DOWN = 81;
constexpr uint8_t SCAN_INSERT = 82;
constexpr uint8_t SCAN_DELETE = 83;
constexpr uint8_t SCAN_F11 = 133;
constexpr uint8_t SCAN_F12 = 134;

// Alt with a digit: 1 to 9 run on from SCAN_ALT_1, then 0.
constexpr uint8_t SCAN_ALT_1 = 120;
constexpr uint8_t SCAN_ALT_0 = 129;

// Alt with a letter reports the letter key's own scan code, A to Z here.
constexpr uint8_t SCAN_ALT_LETTER[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                         0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                         0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
