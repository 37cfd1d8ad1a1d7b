#pragma once
// The particle effects.
#include <cstdint>

namespace vdx {

// A rising flame and a smoke puff of a particle texture at a place.
void spawn_flame_particle(int32_t tex, float x, float y, float z, float rise, bool big);
void spawn_smoke_particle(int32_t tex, float x, float y, float z, bool big);
// Draws the particle system under the applied view and projection.
void particles3d_render();

namespace probe {
extern int32_t flame_particles, smoke_particles;
}

}  // namespace vdx
