// The title screen: the credits and the game's name turning over, drawn
// from the five frames of the name's half turn.
#pragma once
#include <cstdint>

extern const uint8_t title_frames[5][80];

// Shows the title until a key is pressed; the keys typed there are used up.
void show_title_screen();
