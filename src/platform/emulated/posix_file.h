// What the file service's POSIX files share: DOS handles made from
// descriptors, and DOS's read-only attribute read from the permission bits.
#pragma once
#include <cstdint>
#include <sys/stat.h>
#include <unistd.h>

// DOS handles are 16-bit; a descriptor too large for one is closed again.
inline int16_t as_handle(int descriptor) {
    if (descriptor < 0) return -1;
    if (descriptor > INT16_MAX) {
        ::close(descriptor);
        return -1;
    }
    return static_cast<int16_t>(descriptor);
}

// DOS's read-only attribute stops every program, the system's own included;
// a plain file without any write bit plays that part here, so the superuser,
// whom the bits do not stop, is refused all the same.
inline bool is_read_only(const struct stat& status) {
    return S_ISREG(status.st_mode) && (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}
