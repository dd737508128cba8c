// Replacing a whole small file on POSIX: a scratch file of this process's
// own beside it, committed, read back and renamed over it, so a full disk
// keeps the old file whole; and the user's file keeps its link, owner,
// permissions and other names.
#include "platform/pc/pc_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pc/file_holds.h"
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
// one disk, and this process's own: two programs saving in one folder (two
// games, or the game and quorvel-gam) would otherwise each remove or rename
// the other's half-written file.
std::string beside(const std::string& path, const char* scratch_name) {
    const std::string own = "." + std::string(scratch_name) + "." + std::to_string(::getpid());
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? own : path.substr(0, slash + 1) + own;
}

bool write_committed(int16_t handle, const void* data, uint16_t length) {
    const bool written = file_write(handle, data, length) == length && file_commit(handle);
    return file_close(handle) && written;
}

// Where the file must stay the file it is (it has other names, or no
// scratch file can be made beside it): the new bytes go over the old ones
// and only then is the length cut, so a write that fails leaves the old
// save whole rather than empty. The room is taken first, as a disk that
// fills while the file grows would stop the write half-way; a write that
// stops part-way all the same (a file-size limit) has the old bytes it
// covered put back.
bool write_in_place(const char* path, const void* data, uint16_t length) {
    int descriptor = ::open(path, O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    // A file its user may write but not read is written all the same.
    if (descriptor < 0 && errno == EACCES) descriptor = ::open(path, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    const int16_t handle = as_handle(descriptor);
    if (handle < 0) return false;
    // A file-size limit fails the save as a full disk does (file_write).
    std::signal(SIGXFSZ, SIG_IGN);
    struct stat found {};
    const off_t old_size = ::fstat(handle, &found) == 0 ? found.st_size : 0;
    std::vector<uint8_t> old(length);
    const ssize_t old_read = ::pread(handle, old.data(), length, 0);
    const int reserved = ::posix_fallocate(handle, 0, length);
    // A file system that cannot reserve room is written all the same.
    const bool room = reserved == 0 || reserved == EOPNOTSUPP || reserved == EINVAL;
    const int32_t put = room ? file_write(handle, data, length) : -1;
    const bool written = put == length && ::ftruncate(handle, length) == 0 && file_commit(handle);
    if (!written) {
        // Not saved: the old bytes the write reached go back, and the room
        // taken for the new ones is given up.
        const ssize_t covered = put < 0 || old_read < 0 ? 0 : old_read < put ? old_read : put;
        const bool put_back = ::pwrite(handle, old.data(), size_t(covered), 0) == covered &&
                              (old_size >= length || ::ftruncate(handle, old_size) == 0);
        if (put_back) file_commit(handle);
    }
    return file_close(handle) && written && file_holds(path, data, length);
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
    if (!write_committed(handle, data, length) || !file_holds(scratch.c_str(), data, length) ||
        ::rename(scratch.c_str(), path.c_str()) != 0) {
        ::unlink(scratch.c_str());
        return false;
    }
    commit_directory_of(path);
    return true;
}
