// Standard output as DOS hands it to the BIOS teletype at the cursor:
// CR and LF act, column 80 wraps, a line end on row 25 scrolls.
#pragma once
#include <cstdint>

void console_write(const char* bytes, uint16_t length);
