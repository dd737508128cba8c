// Code page 437, the PC's character set, as Unicode: how a host or a
// snapshot shows a text cell. Codes 0..31 and 127 are their screen glyphs
// (what the video card draws for them), not control characters; 0 is blank.
#pragma once
#include <cstdint>
#include <string>

extern const char16_t CP437_TO_UNICODE[256];

// Appends the character's UTF-8 form.
void append_cp437_utf8(std::string& text, uint8_t code);
