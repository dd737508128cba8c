// The emulated PC's BIOS teletype (INT 10h, function 0Eh): the bytes at the
// cursor, CR and LF acting, column 80 wrapping, a line end on row 25
// scrolling. Standard output reaches it unchanged (console.cpp); a program
// that writes C's text-mode line ends gives a console of its own on top.
#pragma once
#include <cstdint>

struct Machine;

void teletype_write(Machine& pc, const char* bytes, uint16_t length);
