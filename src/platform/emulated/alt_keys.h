// Alt with a letter or a digit, as a PC's keyboard reports it: an extended
// key, 0 and then a scan code, never the character. The live hosts read
// Alt from their own input and turn it into these.
#pragma once
#include <cstdint>

#include "platform/pc/scan_codes.h"

// The scan code a PC gives for Alt with this character (a letter in either
// case, or a digit); 0 when Alt with it is not an extended key of ours.
constexpr uint8_t alt_scan_code(uint32_t character) {
    if (character >= 'a' && character <= 'z') return SCAN_ALT_LETTER[character - 'a'];
    if (character >= 'A' && character <= 'Z') return SCAN_ALT_LETTER[character - 'A'];
    if (character >= '1' && character <= '9') return uint8_t(SCAN_ALT_1 + (character - '1'));
    if (character == '0') return SCAN_ALT_0;
    return 0;
}
