// Keeps the libraries' own chatter off the player's terminal: SDL's audio
// and video back ends (ALSA's "cannot find card", Wayland's missing runtime
// folder) write straight to standard error while they look for a device.
#pragma once

class QuietStderr {
public:
    QuietStderr();   // standard error goes to /dev/null
    ~QuietStderr();  // and comes back
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};
