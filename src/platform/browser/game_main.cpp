// The start of the game on the web page: the emulated PC powered on in the
// colour text mode of a PC's start-up, shown by the browser host. The page
// has patched the served binary with the player's display and sound before
// this runs; the saved game is read from the browser's storage at each load.
#include <emscripten.h>

#include <cstdint>

#include "engine/board.h"
#include "game/game_record.h"
#include "game/saved_game.h"
#include "platform/browser/browser_host.h"
#include "platform/emulated/host.h"
#include "platform/emulated/machine.h"
#include "platform/pc/program.h"
#include "shared_values.h"

namespace {

// The message line, where the game says what happens.
constexpr TextArea MESSAGE_LINE{MESSAGE_COLUMN - 1, MESSAGE_ROW - 1, MESSAGE_WIDTH, 1};

GameRecord uploaded;

}  // namespace

// The page's upload is taken only if the game's own load check takes it:
// the page puts the first RECORD_SIZE bytes of the file here and asks.
extern "C" EMSCRIPTEN_KEEPALIVE uint8_t* quorvel_upload_buffer() { return uploaded.byte; }
extern "C" EMSCRIPTEN_KEEPALIVE int quorvel_upload_is_saved_game() {
    Board board;
    return is_playable_record(uploaded, board);
}

int main() {
    machine_reset(MODE_TEXT_COLOUR);
    set_host(&browser_host());
    speak_screen_area(MESSAGE_LINE);
    // The speed the page chose (its control, or ?cycles= in the address).
    machine().cycles_per_ms = page_speed();
    program_main();
}
