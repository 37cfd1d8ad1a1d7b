#pragma once
// The particle effects: the game's particle class on the engine's billboard particle, one
// spawner per kind of effect, and the particle system they feed, updated in the fixed update
// and drawn by the world frame.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/gfx/math.h"
#include "engine/gfx/render.h"

namespace vdx {

// A billboard that drifts by a velocity per update, spins, may fade in and out, and dies when
// its lifetime in milliseconds is over (lifetime 0: at its first update).
class TParticle : public g2::Particle3DBillboard {
 public:
  explicit TParticle(g2::Texture2D* tex);
  void update() override;

  uint32_t m_CreateTime = 0;
  float m_Ang = 0, m_AngSpeed = 0;
  g2::Vec3 Acc;
  float t = 0;
  bool dofadeout = false;
  uint32_t LifeLength = 0;
};

// The engine's particle system; null while particles are switched off.
extern std::unique_ptr<g2::Particles3D> particles3d;

// The spawners. `tex` is a number of `particle_textures`. Each makes one particle, or none
// below 20 frames a second or with the "Particles" setting off (a big flame ignores the frame
// rate).
void spawn_sand_particle(int32_t tex, float x, float y, float z);
void spawn_drop_particle(int32_t tex, float x, float y, float z, float vy, uint32_t color);
void spawn_rain_particle(int32_t tex, float x, float y, float z, float fall);
void spawn_snow_particle(int32_t tex, float x, float y, float z, float fall);
void spawn_flame_particle(int32_t tex, float x, float y, float z, float rise, bool big);
void spawn_glow_particle(bool exact, float x, float y, float z, float scale, int32_t tex,
                         uint32_t color);
void spawn_itemglow_particle(bool small, float x, float y, float z, int32_t tex, uint32_t color);
void spawn_glitter_particle(bool exact, float x, float y, float z, float rise, int32_t tex,
                            bool big);
void spawn_aura_particle(uint32_t color, float x, float y, float z, int32_t tex, bool big,
                         int32_t life);
void spawn_trail_particle(bool exact, float x, float y, float z, float vx, float vy, int32_t tex,
                          bool big);
void spawn_acid_particle(bool exact, float x, float y, float z, float sink, int32_t tex, bool big);
void spawn_blood_particle(bool exact, float x, float y, float z, float sink, int32_t tex,
                          bool big);
void spawn_dust_particle(bool exact, int32_t life, float x, float y, float z, float scale,
                         int32_t tex, bool big);
void spawn_debris_particle(bool exact, bool drift, int32_t life, float x, float y, float z,
                           int32_t tex, bool big);
void spawn_smoke_particle(int32_t tex, float x, float y, float z, bool big);
void spawn_spark_particle(int32_t tex, float x, float y, float z, bool big, bool drift);
void spawn_heart_particle(int32_t tex, float x, float y, float z, bool big, bool burst);
void spawn_pickup_particle(int32_t tex, float x, float y, float z, bool big);

// A chance "1 in round(k x frame time)" per rendered frame, kept at its rate of 50 frames a
// second whatever the frame rate: one draw, true about once in max(1, round(k / 50)) 50ths of
// a second.
bool frame_chance(float k, double frame_seconds);
// The engine timer's frame rate as the spawners see it.
int32_t particle_frame_rate();

// The particle system: made when particles are on, one update step, drawn, every particle gone.
void create_particles3d();
void particles3d_update();
void particles3d_clear();
void particles3d_render();
// Drops the particles that have died since the last update.
void particles3d_check();

void reset_particles();

namespace probe {
enum Kind {
  sand, drop, rain, snow, flame, glow, itemglow, glitter, aura, trail, acid, blood, dust, debris,
  smoke, spark, heart, pickup, kinds
};
// Particles made, by kind.
extern std::array<int32_t, kinds> made;
// The frame rate the spawners see instead of the engine timer's, -1 none.
extern int32_t fps;
}  // namespace probe

}  // namespace vdx
