// The host the PC services report to, and when it shows the screen.
#include "host.h"

#include <cstdio>
#include <cstdlib>

#include "machine.h"
#include "platform/pc/program.h"

namespace {
Host* current_host = nullptr;
bool forced_text = false;
}  // namespace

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

void show_screen(Machine& pc) {
    if (pc.video_dirty) host().present(pc);
}

void set_display_forced_text(bool forced) { forced_text = forced; }

bool display_forced_text() { return forced_text; }
