// Stands in for the game where a test needs an executable that holds the
// install block: it prints the settings the game would take from its block.
#include <cstdio>

#include "install_block/install_block.h"

int main() {
    const InstallFlags flags = read_install_block();
    std::printf("text_mode=%d sound_on=%d\n", flags.display == FLAG_NO ? 0 : 1,
                flags.sound == FLAG_NO ? 0 : 1);
    return 0;
}
