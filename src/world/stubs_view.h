#pragma once
// Stand-ins for the world services a world frame calls that are built elsewhere: sky, level
// effects, falling blocks, particles, billboards, floating texts and weather.
#include <cstdint>

#include "world/falling.h"

namespace vdx {

extern bool weather_on;
extern float dig_shake;

void render_sky(float x, float y);
void render_leveleffects(float x, float y);
void render_billboards();
void render_gametexts();
void set_weather(bool on, float x, float y);
// Falling-block rules for one cell of the block layer.

// One particle of a kind (a spawner's texture number) at a place; the stand-in only counts.
void spawn_particle(int32_t texture, float x, float y, float z);
extern int64_t stub_particles;

void reset_world_stubs_view();

}  // namespace vdx
