/*
 * Holds the endurance bar's blink time and counts end_action calls without ending a scene.
 */
#include "screens/stubs_actors.h"

namespace vdx {

float hurt_endurance = 0;

namespace stubs {
int32_t end_actions = 0;
}

void end_action() { ++stubs::end_actions; }

void reset_screen_stubs_actors() {
  hurt_endurance = 0;
  stubs::end_actions = 0;
}

}  // namespace vdx
