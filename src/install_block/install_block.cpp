// The game's own install block and the start-up read of its two flag bytes.
// This file must not name INSTALL_MARKER: the installer takes the first copy
// of the marker text in QUORVEL.EXE, so this block has to be the only one the
// game links.
#include "install_block/install_block.h"

namespace {

// Writable initialized data on purpose: the installer rewrites these bytes in
// the executable file, and the game must see whatever it finds here at run
// time. As shipped: graphics display, silent.
char install_block[INSTALL_BLOCK_LENGTH] = QUORVEL_INSTALL_MARKER_TEXT "nn";

// A volatile view keeps the compiler from folding the shipped "n" bytes into
// the code, which would make a rewritten file change nothing.
volatile char* block_bytes() { return install_block; }

// The flags are found by the string's length, as the block's format
// promises; the bound only guards against a file damaged by hand.
uint16_t block_string_length() {
    const volatile char* block = block_bytes();
    uint16_t length = 0;
    while (length < INSTALL_BLOCK_LENGTH - 1 && block[length] != 0) {
        ++length;
    }
    return length;
}

}  // namespace

InstallFlags read_install_block() {
    const uint16_t length = block_string_length();
    if (length < 2) {
        return InstallFlags{FLAG_NO, FLAG_NO};
    }
    const volatile char* block = block_bytes();
    return InstallFlags{static_cast<uint8_t>(block[length - 2]), static_cast<uint8_t>(block[length - 1])};
}
