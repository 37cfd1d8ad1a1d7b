/*
 * Draws nothing, but remembers the weather switch and counts spawned particles; the reset returns
 * both and the dig shake to their start values.
 */
#include "world/stubs_view.h"

namespace vdx {

bool weather_on = false;
float dig_shake = 0;
int64_t stub_particles = 0;

void render_sky(float, float) {}
void render_leveleffects(float, float) {}
void render_billboards() {}
void render_gametexts() {}
void set_weather(bool on, float, float) { weather_on = on; }
void spawn_particle(int32_t, float, float, float) { ++stub_particles; }

void reset_world_stubs_view() {
  weather_on = false;
  dig_shake = 0;
  stub_particles = 0;
}

}  // namespace vdx
