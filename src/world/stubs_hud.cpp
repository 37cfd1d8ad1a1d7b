#include "world/stubs_hud.h"

namespace vdx {

namespace stubs {
int32_t glow_particles = 0, glitter_particles = 0, spark_particles = 0;
void reset_world_stubs_hud() { glow_particles = glitter_particles = spark_particles = 0; }
}  // namespace stubs

void spawn_glow_particle(float, float, float) { ++stubs::glow_particles; }
void spawn_glitter_particle(float, float, float) { ++stubs::glitter_particles; }
void spawn_spark_particle(int32_t, float, float, float, bool, bool) { ++stubs::spark_particles; }

}  // namespace vdx
