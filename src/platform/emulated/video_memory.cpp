// Clearing video memory the way a BIOS mode set leaves it.
#include "video_memory.h"

#include <cstring>

void clear_video_memory(Machine& pc, uint8_t mode) {
    if (is_graphics_mode(mode)) {
        std::memset(pc.video, 0, sizeof pc.video);
        return;
    }
    // The whole 16 KB, not only the 4000 bytes on show: the BIOS clears every
    // page, and a host that looks past the first page must see blanks too.
    for (uint16_t offset = 0; offset < VIDEO_MEMORY_SIZE; offset += 2) {
        pc.video[offset] = ' ';
        pc.video[offset + 1] = TEXT_ATTRIBUTE;
    }
}
