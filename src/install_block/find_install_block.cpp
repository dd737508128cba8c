// Finding the install block in an executable's image, for the installer (and
// the tests). Kept apart from the game's block so that the game never links
// this second copy of the marker text.
#include "install_block/install_block.h"

const char INSTALL_MARKER[INSTALL_MARKER_LENGTH + 1] = QUORVEL_INSTALL_MARKER_TEXT;

int32_t find_install_block(const uint8_t* image, uint32_t length) {
    // Every start is tried, even right after a partial match, so a marker
    // that overlaps a false start is still found; the two flag bytes must lie
    // inside the image too.
    if (length < INSTALL_BLOCK_LENGTH - 1) {
        return -1;
    }
    const uint32_t last = length - (INSTALL_BLOCK_LENGTH - 1);
    for (uint32_t k = 0; k <= last && k <= INT32_MAX; ++k) {
        uint16_t i = 0;
        while (i < INSTALL_MARKER_LENGTH && image[k + i] == static_cast<uint8_t>(INSTALL_MARKER[i])) {
            ++i;
        }
        if (i == INSTALL_MARKER_LENGTH) {
            return static_cast<int32_t>(k);
        }
    }
    return -1;
}
