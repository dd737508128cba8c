// The installer's save: the new image goes to a file beside QUORVEL.EXE and
// takes its place by rename, so a full disk or a failed write can never leave
// a half-written game behind.
#include "installer/replace_file.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool write_all(int descriptor, const uint8_t* data, size_t length)
{
    while (length > 0) {
        const ssize_t written = write(descriptor, data, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

bool write_replacement(const std::string& temporary, const uint8_t* data, size_t length,
                       mode_t mode)
{
    // A stale file of this name is a leftover of an interrupted run; it is
    // replaced, but never followed if it is a link to somewhere else.
    unlink(temporary.c_str());
    const int descriptor = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        return false;
    }
    bool written = fchmod(descriptor, mode & 07777) == 0 && write_all(descriptor, data, length) &&
                   fsync(descriptor) == 0;
    written = close(descriptor) == 0 && written;
    if (!written) {
        unlink(temporary.c_str());
    }
    return written;
}

}  // namespace

bool replace_file(const char* name, const uint8_t* data, size_t length, mode_t mode)
{
    const std::string temporary = std::string(name) + REPLACEMENT_SUFFIX;

    // Ctrl+C in the middle would leave the temporary file behind: hold the
    // terminating signals until the file is in place or given up.
    sigset_t held;
    sigset_t previous;
    sigemptyset(&held);
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        sigaddset(&held, signal_number);
    }
    sigprocmask(SIG_BLOCK, &held, &previous);

    bool replaced = write_replacement(temporary, data, length, mode);
    if (replaced && rename(temporary.c_str(), name) != 0) {
        unlink(temporary.c_str());
        replaced = false;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return replaced;
}
