// The save's read-back over the PC's own file calls, so the DOS machine and
// the POSIX file service check a written file in one way.
#include "platform/pc/file_holds.h"

#include "platform/pc/pc_file.h"

bool file_holds(const char* name, const void* data, uint16_t length) {
    const int16_t handle = file_open(name, FILE_READ);
    if (handle < 0) return false;
    const auto* expected = static_cast<const uint8_t*>(data);
    constexpr uint16_t PART = 64;
    uint8_t back[PART];
    bool same = file_length(handle) == int32_t{length};
    for (uint16_t at = 0; same && at < length; at = static_cast<uint16_t>(at + PART)) {
        const uint16_t part = length - at < PART ? static_cast<uint16_t>(length - at) : PART;
        same = file_read(handle, back, part) == part;
        for (uint16_t i = 0; same && i < part; ++i) same = back[i] == expected[at + i];
    }
    file_close(handle);
    return same;
}
