/*
 * Empty sky and particle calls, beside a sky state and ten text slots.
 */
#include "world/stubs_world.h"

#include "world/level.h"

namespace vdx {

int32_t sky_state = 0;
std::array<TGameText, 10> game_texts = {};

void clear_skysprites() {}
void init_skysprites(float) {}
void clear_particles3d() {}

void reset_world_stubs_world() {
  sky_state = 0;
  game_texts = {};
}

}  // namespace vdx
