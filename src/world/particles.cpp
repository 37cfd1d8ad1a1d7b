// Stand-in: the particle system and its spawners; flames and smoke are only counted.
#include "world/particles.h"

namespace vdx {

namespace probe {
int32_t flame_particles = 0, smoke_particles = 0;
}

void spawn_flame_particle(int32_t, float, float, float, float, bool) { ++probe::flame_particles; }
void spawn_smoke_particle(int32_t, float, float, float, bool) { ++probe::smoke_particles; }
void particles3d_render() {}

}  // namespace vdx
