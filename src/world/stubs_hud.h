#pragma once
// Stand-ins for the particle spawners the cursor calls, until the particles land; each only
// counts.
#include <cstdint>

namespace vdx {

void spawn_glow_particle(float x, float y, float z);
void spawn_glitter_particle(float x, float y, float z);

namespace stubs {
extern int32_t glow_particles, glitter_particles;
void reset_world_stubs_hud();
}  // namespace stubs

}  // namespace vdx
