// Turns the bytes a Linux terminal sends for a key into the keys a PC
// keyboard gives: an ordinary key is its byte, an extended key is 0 followed
// by its scan code. Only the installer reads a terminal this way; a script's
// piped bytes are keys as they stand.
#pragma once
#include <cstdint>

constexpr uint8_t KEY_ESCAPE = 27;
// One byte completes at most two keys (0 and a scan code, or Escape and a
// byte that could not follow it).
constexpr uint8_t MAX_DECODED_KEYS = 2;

struct KeyDecoder {
    uint8_t pending[8];  // the escape sequence read so far
    uint8_t count;
};

// Feeds the next byte from the terminal; stores the keys it completes and
// returns how many.
uint8_t decode_key_byte(KeyDecoder& decoder, uint8_t byte, uint8_t keys[MAX_DECODED_KEYS]);

// No byte followed soon enough: a sequence in progress ends here (a lone
// Escape is the Escape key).
uint8_t decode_key_pause(KeyDecoder& decoder, uint8_t keys[MAX_DECODED_KEYS]);

// True while an escape sequence is waiting for its next byte, so the reader
// knows to give up on it after a short pause.
bool decoder_pending(const KeyDecoder& decoder);
