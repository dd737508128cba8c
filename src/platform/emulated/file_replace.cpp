// Replacing a whole small file on POSIX: a scratch file beside it, committed,
// read back and renamed over it, so a full disk keeps the old file whole; and
// the user's file keeps its link, owner, permissions and other names.
#include "platform/pc/pc_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "posix_file.h"

namespace {

// Where the file named name really lies: through a link to the file it
// points to, so the link stays and its target gets the new contents.
std::string real_path(const char* name) {
    char* resolved = ::realpath(name, nullptr);
    if (resolved == nullptr) return name;
    std::string path = resolved;
    std::free(resolved);
    return path;
}

// The scratch file in the same directory as path, so the rename stays on
// one disk.
std::string beside(const std::string& path, const char* scratch_name) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? scratch_name : path.substr(0, slash + 1) + scratch_name;
}

bool write_committed(int16_t handle, const void* data, uint16_t length) {
    const bool written = file_write(handle, data, length) == length && file_commit(handle);
    return file_close(handle) && written;
}

// Whether the file now holds exactly data: a file system that takes a write
// and loses it later (a full network or FUSE disk) is caught here, before
// the old file is touched.
bool holds(const char* path, const void* data, uint16_t length) {
    const int16_t handle = as_handle(::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC));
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

// Where no scratch file can be made: what DOS's create does, the file itself
// truncated and written.
bool write_in_place(const char* path, const void* data, uint16_t length) {
    const int16_t handle = as_handle(::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    return handle >= 0 && write_committed(handle, data, length) && holds(path, data, length);
}

// Whether the system lets the file be written: opened for writing and closed
// at once, nothing written. A read-only file system, a file the user may
// not write, and one the system keeps for itself all refuse.
bool can_write(const char* name) {
    const int descriptor = ::open(name, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

constexpr int NO_SCRATCH = -1;

// A fresh scratch file, made exclusively so that a leftover of that name, or
// a link planted there, is never written through; it carries the old file's
// owner and permissions. NO_SCRATCH when it cannot be made so.
int make_scratch(const std::string& scratch, const struct stat* old_file) {
    ::unlink(scratch.c_str());
    const int descriptor =
        ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0 || old_file == nullptr) return descriptor;
    struct stat made {};
    const bool same_owner =
        ::fstat(descriptor, &made) == 0 && made.st_uid == old_file->st_uid && made.st_gid == old_file->st_gid;
    // The owner first: a change of owner clears the set-id bits.
    const bool owned = same_owner || ::fchown(descriptor, old_file->st_uid, old_file->st_gid) == 0;
    if (!owned || ::fchmod(descriptor, old_file->st_mode & 07777) != 0) {
        ::close(descriptor);
        ::unlink(scratch.c_str());
        return NO_SCRATCH;
    }
    return descriptor;
}

void commit_directory_of(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);  // the rename survives a power cut; harmless if it fails
    ::close(descriptor);
}

}  // namespace

bool file_replace(const char* name, const char* scratch_name, const void* data, uint16_t length) {
    struct stat old_file {};
    const bool exists = ::stat(name, &old_file) == 0;
    if (!exists) {
        struct stat link {};
        // A link to nothing yet: DOS's create makes the file it names.
        if (::lstat(name, &link) == 0 && S_ISLNK(link.st_mode)) return write_in_place(name, data, length);
    } else if (!S_ISREG(old_file.st_mode) || is_read_only(old_file) || !can_write(name)) {
        // DOS's create fails on a read-only file, and nothing is saved.
        return false;
    }
    const std::string path = exists ? real_path(name) : std::string(name);
    // A file with other names is written where it is, or they would keep the
    // old contents.
    if (exists && old_file.st_nlink > 1) return write_in_place(path.c_str(), data, length);

    const std::string scratch = beside(path, scratch_name);
    const int16_t handle = as_handle(make_scratch(scratch, exists ? &old_file : nullptr));
    if (handle < 0) return write_in_place(path.c_str(), data, length);
    if (!write_committed(handle, data, length) || !holds(scratch.c_str(), data, length) ||
        ::rename(scratch.c_str(), path.c_str()) != 0) {
        ::unlink(scratch.c_str());
        return false;
    }
    commit_directory_of(path);
    return true;
}
