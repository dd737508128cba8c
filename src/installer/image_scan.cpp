// The block search over an image too long for one 32-bit scan.
#include "installer/image_scan.h"

#include "install_block/install_block.h"

int64_t locate_install_block(const uint8_t* image, size_t length, size_t window)
{
    // Each window also holds the bytes a block starting at its last position
    // needs, so consecutive windows together try every start exactly once.
    constexpr size_t tail = INSTALL_BLOCK_LENGTH - 2;
    size_t base = 0;
    for (;;) {
        const size_t rest = length - base;
        const size_t span = rest < window + tail ? rest : window + tail;
        const int32_t found = find_install_block(image + base, static_cast<uint32_t>(span));
        if (found >= 0) {
            return static_cast<int64_t>(base) + found;
        }
        if (span == rest) {
            return -1;
        }
        base += window;
    }
}
