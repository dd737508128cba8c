// The install block: a marker text followed by the display byte and the
// sound byte, kept inside QUORVEL.EXE where the installer finds and rewrites
// them. "n" means graphics and silent; anything else means text and sound.
#pragma once
#include <cstdint>

#include "shared_values.h"

constexpr uint16_t INSTALL_MARKER_LENGTH = sizeof(QUORVEL_INSTALL_MARKER_TEXT) - 1;
// The marker text itself is defined beside find_install_block only: the game
// must carry exactly one copy of it, the one in its own block, and a constant
// here would leave another in every object that includes this header.
extern const char INSTALL_MARKER[INSTALL_MARKER_LENGTH + 1];
constexpr uint16_t INSTALL_BLOCK_LENGTH = INSTALL_MARKER_LENGTH + 3;  // the flags and a 0
constexpr uint8_t FLAG_NO = 'n';
constexpr uint8_t FLAG_YES = 'y';

struct InstallFlags {
    uint8_t display;  // 'n' = graphics
    uint8_t sound;    // 'n' = silent
};

// The game's own block, read at run time from its initialized data.
InstallFlags read_install_block();

// The first offset at which the marker and its two flag bytes lie inside
// image, or -1 when there is none.
int32_t find_install_block(const uint8_t* image, uint32_t length);
