// The game's entry: start-up once, then one game after another for ever.
// The only way out is Q in the game-start menu.
#include "game/game_loop.h"
#include "game/game_state.h"
#include "install_block/install_block.h"
#include "platform/pc/program.h"
#include "screen/title.h"
#include "screen/video.h"

void program_main() {
    const InstallFlags flags = read_install_block();
    // Graphics asked for with no display to show them: text, on the terminal.
    const bool graphics = flags.display == FLAG_NO && !display_forced_text();
    reset_game_state({.text_mode = static_cast<int16_t>(graphics ? 0 : 1),
                      .sound_on = static_cast<int16_t>(flags.sound == FLAG_NO ? 0 : 1),
                      .video_mode = get_video_mode()});
    set_video_mode();
    show_title_screen();
    set_video_mode();
    for (;;) play_one_game();
}
