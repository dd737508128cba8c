// Opening the two hosts a person plays on: the terminal (text display) and
// the SDL2 window (CGA graphics). The start-up picks one.
#pragma once

class Host;

// The terminal the game was started from, or nullptr (with the reason in
// *why) when standard input or output is not a terminal or curses cannot run
// on it. with_sound opens the audio device for the speaker.
Host* open_terminal_host(bool with_sound, const char** why);
// A line the terminal host shows on the terminal for two seconds before the
// game's screen covers it, and again once the game has ended.
void set_terminal_notice(const char* line);
// A window for the graphics screen, or nullptr (with the reason in *why)
// when none can be opened, e.g. with no display.
Host* open_window_host(bool with_sound, const char** why);
