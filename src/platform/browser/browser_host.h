// The web page's host: the emulated PC shown on the page's canvas, keys from
// the page, the speaker through Web Audio, and every wait a sleep of the
// program (Asyncify) so that the page uses no processor while the game waits.
// The page's own script (site/quorvel_page.js) does the browser's side.
#pragma once
#include "platform/browser/page_text.h"

#include <cstdint>

class Host;

// The one browser host of the program, its clock started afresh (call it
// as the program starts).
Host& browser_host();
// The part of the screen whose text the page gives screen readers, read
// afresh whenever the screen is shown; none until this is called.
void speak_screen_area(TextArea area);
// The emulated PC's speed the page asks for, in cycles a millisecond
// (CYCLES_MAX for max); the host follows the page's control at every wait.
uint32_t page_speed();
