// The web page's host: the emulated PC shown on the page's canvas, keys from
// the page, the speaker through Web Audio, and every wait a sleep of the
// program (Asyncify) so that the page uses no processor while the game waits.
// The page's own script (site/quorvel_page.js) does the browser's side.
#pragma once

#include <cstdint>

class Host;

// The one browser host of the program.
Host& browser_host();
// The emulated PC's speed the page asks for, in cycles a millisecond
// (CYCLES_MAX for max); the host follows the page's control at every wait.
uint32_t page_speed();
