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
// Sets the respawn confirmation (screen 30) up.
void start_Confirm();
void do_Confirm();  // 30
// A click on screen 30: button 0 dies here, button 1 goes back; any other click does nothing.
void confirm_mouse_down();

void reset_death();

}  // namespace vdx
