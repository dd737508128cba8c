// Standard error sent to /dev/null for a while.
#include "platform/hosts/live_stderr.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

// Swaps descriptor 2 for /dev/null and back; if opening or duplicating fails, saved_ stays
// negative and the destructor does nothing.
QuietStderr::QuietStderr() {
    std::fflush(stderr);
    const int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0) return;
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (saved_ >= 0) dup2(null_fd, STDERR_FILENO);
    close(null_fd);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    // Buffered text must drain before the descriptor is switched back.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}
