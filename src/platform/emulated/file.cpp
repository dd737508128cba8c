// The DOS file calls on POSIX files: binary, named relative to the current
// directory, the handle being the descriptor itself.
#include "platform/pc/pc_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// DOS handles are 16-bit; a descriptor too large for one is closed again.
int16_t as_handle(int descriptor) {
    if (descriptor < 0) return -1;
    if (descriptor > INT16_MAX) {
        ::close(descriptor);
        return -1;
    }
    return static_cast<int16_t>(descriptor);
}

}  // namespace

int16_t file_create(const char* name) {
    return as_handle(::open(name, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

int16_t file_open(const char* name, FileAccess access) {
    const int flags = access == FILE_READ_WRITE ? O_RDWR : O_RDONLY;
    return as_handle(::open(name, flags | O_CLOEXEC));
}

int32_t file_length(int16_t handle) {
    struct stat status {};
    if (handle < 0 || ::fstat(handle, &status) != 0) return -1;
    if (status.st_size > INT32_MAX) return -1;
    return static_cast<int32_t>(status.st_size);
}

int32_t file_read(int16_t handle, void* buffer, uint32_t length) {
    if (handle < 0 || length > INT32_MAX) return -1;
    auto* bytes = static_cast<char*>(buffer);
    uint32_t done = 0;
    while (done < length) {
        const ssize_t got = ::read(handle, bytes + done, length - done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;  // end of file: DOS returns the short count
        done += static_cast<uint32_t>(got);
    }
    return static_cast<int32_t>(done);
}

int32_t file_write(int16_t handle, const void* buffer, uint32_t length) {
    if (handle < 0 || length > INT32_MAX) return -1;
    const auto* bytes = static_cast<const char*>(buffer);
    uint32_t done = 0;
    while (done < length) {
        const ssize_t put = ::write(handle, bytes + done, length - done);
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return -1;
        done += static_cast<uint32_t>(put);
    }
    return static_cast<int32_t>(done);
}

bool file_seek_start(int16_t handle) {
    return handle >= 0 && ::lseek(handle, 0, SEEK_SET) == 0;
}

bool file_close(int16_t handle) {
    if (handle < 0) return false;
    // What was written reaches the disk before the close reports success, so
    // a file renamed into place afterwards survives a power cut whole.
    const int flags = ::fcntl(handle, F_GETFL);
    const bool written = flags >= 0 && (flags & O_ACCMODE) != O_RDONLY;
    const bool synced = !written || ::fsync(handle) == 0;
    // A close interrupted by a signal has still released the descriptor on
    // Linux, so it is not retried.
    const bool closed = ::close(handle) == 0;
    return synced && closed;
}

bool file_rename(const char* old_name, const char* new_name) {
    // rename() replaces an existing target in one step, so a reader sees
    // either the old file or the new one, never neither.
    return std::rename(old_name, new_name) == 0;
}

bool file_delete(const char* name) { return ::unlink(name) == 0; }
