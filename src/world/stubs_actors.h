#pragma once
// Stand-ins for the world services the player actor uses, until the tools, the step sounds
// and the world view land.
#include <cstdint>
#include <vector>

#include "actors/sprite.h"
#include "world/containers.h"

namespace vdx {

// Tool work: cool-down, climb or flight gauge and the cell it is shown at, share done.
extern float action_timer;
extern float flight_gauge;
extern float action_cell_x, action_cell_y;
extern float action_progress;
extern int32_t hand_item;
extern float player_screen_x, player_screen_y;

// The target cell of the running portal beam.

// A step sound at the player's feet (landing or walking).
void play_step(float x, float y, float z);
// A creature's step sound by its status.
void play_step(TStatus status, float x, float y, float z);
// The light at a position and the player's light set from it.
float get_lightlevel(float x, float y, float z);
void set_player_light(float level);

namespace stubs {
extern int32_t step_sounds;
}
void reset_world_stubs_actors();

}  // namespace vdx
