/*
 * Counts each glow or glitter particle asked for and ignores its position; the reset zeroes both
 * counters.
 */
#include "world/stubs_hud.h"

namespace vdx {

namespace stubs {
int32_t glow_particles = 0, glitter_particles = 0;
void reset_world_stubs_hud() { glow_particles = glitter_particles = 0; }
}  // namespace stubs

void spawn_glow_particle(float, float, float) { ++stubs::glow_particles; }
void spawn_glitter_particle(float, float, float) { ++stubs::glitter_particles; }

}  // namespace vdx
