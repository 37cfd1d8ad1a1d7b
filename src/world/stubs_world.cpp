#include "world/stubs_world.h"

#include "world/level.h"

namespace vdx {

int32_t sky_state = 0;
float flash_timer = 0;
std::array<TGameText, 10> game_texts = {};
GameCamera game_camera;

void clear_skysprites() {}
void init_skysprites(float) {}
void clear_particles3d() {}

void reset_world_stubs_world() {
  sky_state = 0;
  flash_timer = 0;
  game_texts = {};
  game_camera = {};
}

}  // namespace vdx
