#pragma once
// Death, game over and respawn.
#include <cstdint>

namespace vdx {

// The game over after the player's death: opens the game-over screen 10.
void end_action();
// The respawn after death: the player stands again at the respawn point on screen 8.
void reset_game();
// Leaves the tutorial mode.
void end_tutorial();
void do_Confirm();  // 30

void reset_death();

namespace probe {
extern int32_t reset_games, end_actions;
}

}  // namespace vdx
