#pragma once
// Stand-ins for the game screen's services the player actor uses, until the in-game screen
// lands.
#include <cstdint>

#include "screens/selection.h"

namespace vdx {

// Seconds the endurance bar blinks.
extern float hurt_endurance;
// Ends the in-game scene after the player's death (the respawn); counted until it lands.
void end_action();

namespace stubs {
extern int32_t end_actions;
}
void reset_screen_stubs_actors();

}  // namespace vdx
