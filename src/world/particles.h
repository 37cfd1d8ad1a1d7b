#pragma once
// The particle effects: one spawner per kind of effect, and the engine's particle system they
// feed, updated and emptied by the frame loop.
#include <cstdint>
#include <vector>

namespace vdx {

void spawn_glow_particle(float x, float y, float z);
void spawn_glitter_particle(float x, float y, float z);
void spawn_dust_particle(bool exact, int32_t life_ms, float x, float y, float z, float scale,
                         int32_t tex, bool big);
void spawn_spark_particle(int32_t tex, float x, float y, float z, bool big, bool drift);
void spawn_debris_particle(float x, float y, float z, bool exact, bool drift, int32_t life_ms,
                           int32_t texture);
// A rising flame and a smoke puff of a particle texture (its number) at a place.
void spawn_flame_particle(int32_t tex, float x, float y, float z, float rise, bool big);
void spawn_smoke_particle(int32_t tex, float x, float y, float z, bool big);
// One particle of a kind (a spawner's texture number) at a place.
void spawn_particle(int32_t texture, float x, float y, float z);

// The particle system: one update step, and every particle gone.
void particles3d_update();
void particles3d_clear();
// Draws the particle system under the applied view and projection.
void particles3d_render();

void reset_particles();

namespace probe {
// Particles asked for, by kind; the dust only by texture.
extern int32_t glow_particles, glitter_particles, spark_particles, debris_particles;
extern int32_t flame_particles, smoke_particles;
extern int64_t particles;
extern std::vector<int32_t> dust_textures;
}  // namespace probe

}  // namespace vdx
