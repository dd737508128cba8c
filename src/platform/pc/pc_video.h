// The PC's video services as the game calls them: the INT 10h functions it
// uses and byte writes into the video memory at segment B800h.
#pragma once
#include <cstdint>

// INT 10h, AH = 00h: set the mode; clears video memory and homes the cursor.
void bios_set_mode(uint8_t mode);
// INT 10h, AH = 0Fh: the current mode number.
uint8_t bios_get_mode();
// INT 10h, AH = 02h, page 0: column and row counted from 0 (DL, DH).
// A position off the 80 x 25 screen (255, 255) hides the cursor.
void bios_set_cursor(uint8_t column, uint8_t row);
// INT 10h, AH = 08h, page 0: the character shown at the cursor.
uint8_t bios_read_char();
// INT 10h, AH = 0Ch: one pixel in mode 6, colour 0 or 1.
void bios_write_pixel(uint16_t x, uint16_t y, uint8_t colour);
// A byte write to B800h:offset (offset below 4000h).
void video_poke(uint16_t offset, uint8_t value);
