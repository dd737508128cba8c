// One game from the fresh position to its result: the game-start menu, the
// computer's opening, the turns of both sides with their passes, and the
// announcement of who won.
#pragma once
#include <cstdint>

// Plays one whole game; returns when it is over or the person quit.
void play_one_game();
// The fresh board and record of a new game, the cursor on its first square.
void start_new_game();
void computer_opening_move();
void computer_turn();
void run_turn_loop();
void announce_result();
