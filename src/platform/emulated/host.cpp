// The host the PC services report to.
#include "host.h"

#include <cstdio>
#include <cstdlib>

namespace {
Host* current_host = nullptr;
}

void set_host(Host* new_host) { current_host = new_host; }

Host& host() {
    if (current_host == nullptr) {
        // A service called before start-up chose a host: nothing could show
        // or feed the machine, so stop loudly rather than run blind.
        std::fputs("quorvel: the emulated PC has no host\n", stderr);
        std::abort();
    }
    return *current_host;
}
