// The game's entry: start-up once, then one game after another for ever.
// The only way out is Q in the game-start menu.
#include "engine/evaluation.h"
#include "game/game_loop.h"
#include "game/game_state.h"
#include "install_block/install_block.h"
#include "platform/program.h"
#include "screen/layout.h"
#include "screen/video.h"

void program_main() {
    const InstallFlags flags = read_install_block();
    sound_on = flags.sound == FLAG_NO ? 0 : 1;
    text_mode = flags.display == FLAG_NO ? 0 : 1;
    saved_video_mode = get_video_mode();
    build_swapped_edge_table();
    set_video_mode();
    show_title_screen();
    game_level = START_LEVEL;
    set_video_mode();
    for (;;) play_one_game();
}
