// The two hosts a person plays on, and what they share: the terminal (text
// display) and the SDL2 window (CGA graphics). The start-up picks one.
#pragma once
#include <cstdint>

class Host;

// The terminal the game was started from, or nullptr when standard input or
// output is not a terminal or curses cannot run on it. with_sound opens the
// audio device for the speaker.
Host* open_terminal_host(bool with_sound);
// A window for the graphics screen, or nullptr (with the reason in *why)
// when none can be opened, e.g. with no display.
Host* open_window_host(bool with_sound, const char** why);

// A spinning key test (the title screen's "wait until a key is available")
// must not spin the real processor: when the program tests again this soon
// after a test that found nothing, the host sleeps on its input for a while.
constexpr int SPIN_GAP_US = 2000;
constexpr int SPIN_SLEEP_MS = 20;
