// Stand-in: the particle class and its spawners (only counted), and the particle system.
#include "world/particles.h"

namespace vdx {

namespace probe {
int32_t glow_particles = 0, glitter_particles = 0, spark_particles = 0, debris_particles = 0;
int32_t flame_particles = 0, smoke_particles = 0;
int64_t particles = 0;
std::vector<int32_t> dust_textures;
}  // namespace probe

void spawn_glow_particle(float, float, float) { ++probe::glow_particles; }
void spawn_glitter_particle(float, float, float) { ++probe::glitter_particles; }
void spawn_dust_particle(bool, int32_t, float, float, float, float, int32_t tex, bool) {
  probe::dust_textures.push_back(tex);
}
void spawn_spark_particle(int32_t, float, float, float, bool, bool) { ++probe::spark_particles; }
void spawn_debris_particle(float, float, float, bool, bool, int32_t, int32_t) {
  ++probe::debris_particles;
}
void spawn_particle(int32_t, float, float, float) { ++probe::particles; }
void spawn_flame_particle(int32_t, float, float, float, float, bool) { ++probe::flame_particles; }
void spawn_smoke_particle(int32_t, float, float, float, bool) { ++probe::smoke_particles; }

void particles3d_update() {}
void particles3d_clear() {}
void particles3d_render() {}

void reset_particles() {
  probe::glow_particles = probe::glitter_particles = probe::spark_particles = 0;
  probe::debris_particles = 0;
  probe::flame_particles = probe::smoke_particles = 0;
  probe::particles = 0;
  probe::dust_textures.clear();
}

}  // namespace vdx
