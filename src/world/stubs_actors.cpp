/*
 * Holds the tool, flight and screen values of the player actor and answers its sound and light
 * calls: steps are only counted, the light is a constant 1.
 */
#include "world/stubs_actors.h"

namespace vdx {

float action_timer = 0;
float flight_gauge = 0;
float action_cell_x = 0, action_cell_y = 0;
float action_progress = 0;
int32_t hand_item = 0;
float player_screen_x = 0, player_screen_y = 0;

namespace stubs {
int32_t step_sounds = 0;
}

void play_step(float, float, float) { ++stubs::step_sounds; }
void play_step(TStatus, float, float, float) { ++stubs::step_sounds; }
float get_lightlevel(float, float, float) { return 1.0f; }
void set_player_light(float) {}

void reset_world_stubs_actors() {
  action_timer = flight_gauge = action_cell_x = action_cell_y = action_progress = 0;
  hand_item = 0;
  player_screen_x = player_screen_y = 0;
  // Cleared here along with the values defined above.
  portal_target = {0, 0};
  stubs::step_sounds = 0;
}

}  // namespace vdx
