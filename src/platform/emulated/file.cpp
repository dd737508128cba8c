// The DOS file calls on POSIX files: binary, named relative to the current
// directory, the handle being the descriptor itself.
#include "platform/pc/pc_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "posix_file.h"

namespace {

bool is_read_only(int descriptor) {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && is_read_only(status);
}

FileFault open_fault = FILE_FAULT_NONE;

FileFault fault_of(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return FILE_FAULT_MISSING;
    case ETXTBSY: return FILE_FAULT_IN_USE;
    case EROFS: return FILE_FAULT_READ_ONLY_DISK;
    case EACCES:
    case EPERM: return FILE_FAULT_DENIED;
    default: return FILE_FAULT_OTHER;
    }
}

int16_t refuse(int descriptor) {
    ::close(descriptor);
    return -1;
}

}  // namespace

int16_t file_open(const char* name, FileAccess access) {
    // Without O_NONBLOCK the open of a pipe would wait for a writer; on a
    // plain file the flag changes nothing.
    const int flags = access == FILE_READ_WRITE ? O_RDWR : O_RDONLY;
    const int descriptor = ::open(name, flags | O_NONBLOCK | O_CLOEXEC);
    open_fault = descriptor < 0 ? fault_of(errno) : FILE_FAULT_NONE;
    if (descriptor < 0) return -1;
    if (access == FILE_READ_WRITE && is_read_only(descriptor)) {
        open_fault = FILE_FAULT_DENIED;  // as DOS answers for its read-only attribute
        return refuse(descriptor);
    }
    const int16_t handle = as_handle(descriptor);
    if (handle < 0) open_fault = FILE_FAULT_OTHER;
    return handle;
}

FileFault file_open_fault() { return open_fault; }

int32_t file_length(int16_t handle) {
    struct stat status {};
    if (handle < 0 || ::fstat(handle, &status) != 0) return -1;
    if (!S_ISREG(status.st_mode) || status.st_size > INT32_MAX) return -1;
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
    // A write past the file-size limit (ulimit -f) must fail as a full disk
    // does on DOS, not end the program with the terminal left raw. Set at
    // every write, as writes are rare and nothing else may undo it between.
    std::signal(SIGXFSZ, SIG_IGN);
    const auto* bytes = static_cast<const char*>(buffer);
    uint32_t done = 0;
    while (done < length) {
        const ssize_t put = ::write(handle, bytes + done, length - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) break;
        done += static_cast<uint32_t>(put);
    }
    // What did reach the file is counted, as DOS counts a short write.
    if (done == 0 && length > 0) return -1;
    return static_cast<int32_t>(done);
}

bool file_seek_start(int16_t handle) { return handle >= 0 && ::lseek(handle, 0, SEEK_SET) == 0; }

bool file_commit(int16_t handle) { return handle >= 0 && ::fsync(handle) == 0; }

bool file_is_named(int16_t handle, const char* name) {
    struct stat open_file {};
    struct stat named {};
    return handle >= 0 && ::fstat(handle, &open_file) == 0 && ::stat(name, &named) == 0 &&
           open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

bool file_close(int16_t handle) {
    // A close interrupted by a signal has still released the descriptor on
    // Linux, so it is not retried.
    return handle >= 0 && ::close(handle) == 0;
}

bool file_rename(const char* old_name, const char* new_name) {
    // rename() replaces an existing target in one step, so a reader sees
    // either the old file or the new one, never neither.
    return std::rename(old_name, new_name) == 0;
}

FileKind file_kind(const char* name) {
    struct stat status {};
    if (::lstat(name, &status) != 0) return errno == ENOENT || errno == ENOTDIR ? FILE_MISSING : FILE_OTHER;
    return S_ISREG(status.st_mode) && status.st_nlink == 1 ? FILE_PLAIN : FILE_OTHER;
}
