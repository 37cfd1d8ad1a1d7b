// The particle class and the spawners: drift, damping, spin, the fade, lifetimes on the clock,
// each spawner's place, size, life, velocity, colour and blend, and when none is made.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "shell/random.h"
#include "shell/settings.h"
#include "support/harness.h"
#include "world/level.h"
#include "world/particles.h"

namespace vdx {
namespace {

class Particles : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_game_state(&clock);
    create_particles3d();
    probe::fps = 50;
    randseed = 4711;
    levelheight[100] = 90;
  }
  void TearDown() override { test::reset_game_state(nullptr); }
  // The particle the call made (nullptr when none).
  const TParticle* made(const std::function<void()>& spawn) {
    const size_t before = particles3d->count();
    spawn();
    if (particles3d->count() == before) return nullptr;
    return static_cast<const TParticle*>(particles3d->items().back().get());
  }
  test::FakeClock clock;
};

TEST_F(Particles, AParticleDriftsSpinsFadesAndDiesOnTheClock) {
  TParticle p(nullptr);
  EXPECT_TRUE(p.m_Sorted);
  EXPECT_FLOAT_EQ(p.m_Scale, 1);
  EXPECT_GE(p.Acc.y, 0.0f);  // the default drift leans upward
  p.LifeLength = 1000;
  p.dofadeout = true;
  p.Acc = {0.1f, 0.2f, 0.1f};
  const float ang = p.m_Ang;
  clock.advance(0.001);
  p.update();
  EXPECT_FLOAT_EQ(p.Acc.x, 0.099f);  // sideways damped, upward not
  EXPECT_FLOAT_EQ(p.Acc.y, 0.2f);
  EXPECT_FLOAT_EQ(p.m_Y, 0.2f);
  EXPECT_FLOAT_EQ(p.m_Rotation, ang + p.m_AngSpeed);
  EXPECT_LE(p.m_Color >> 24, 1u);  // transparent at the start
  clock.advance(0.499);
  p.update();
  EXPECT_EQ(p.m_Color >> 24, 255u);  // opaque at half its life
  clock.advance(0.499);
  p.update();
  EXPECT_LE(p.m_Color >> 24, 1u);
  EXPECT_FALSE(p.dead());
  clock.advance(0.002);
  p.update();
  EXPECT_TRUE(p.dead());

  TParticle zero(nullptr);
  zero.update();
  EXPECT_TRUE(zero.dead());  // lifetime 0: gone at the first update
}

TEST_F(Particles, SpawnersPlaceSizeTimeAndMoveTheirParticles) {
  struct Case {
    const char* what;
    std::function<void()> spawn;
    float scale_lo, scale_hi;
    uint32_t life_lo, life_hi;
    std::function<void(const TParticle&)> more;
  } cases[] = {
      {"flame", [] { spawn_flame_particle(0, 100, 50, 1, 0.01f, false); }, 0.41f, 0.496f, 805, 848,
       [](const TParticle& p) {
         EXPECT_FLOAT_EQ(p.m_X, 100);
         EXPECT_NEAR(p.Acc.y * 16, p.m_Scale - 0.4f, 1e-5);  // rises by f / 16
       }},
      {"big flame", [] { spawn_flame_particle(0, 100, 50, 1, 0, true); }, 3.21f, 3.296f, 805, 848,
       [](const TParticle& p) { EXPECT_NEAR(p.Acc.y * 32, p.m_Scale - 3.2f, 1e-5); }},
      {"rain splash", [] { spawn_rain_particle(15, 100, 80, -10, 1e-10f); }, 0.12f, 0.12f, 40, 54,
       [](const TParticle& p) { EXPECT_FLOAT_EQ(p.m_Z, 0.5f); }},
      {"rain", [] { spawn_rain_particle(15, 100, 80, 1, 0.1f); }, 0.1f - 1.0f / 8, 0.1f - 1.0f / 8,
       3000, 4199, [](const TParticle& p) {
         EXPECT_GE(p.m_X, 78);
         EXPECT_LE(p.m_X, 122);
         EXPECT_LT(p.Acc.y, -0.24f);
       }},
      {"drifting debris", [] { spawn_debris_particle(true, true, 900, 100, 50, 0, 10, false); },
       0.25f, 0.25f, 150, 900, [](const TParticle& p) {
         EXPECT_LE(p.Acc.y, 1.105f);
         EXPECT_EQ(p.m_Color, 0xE1FFE1E1u);
       }},
      {"heart", [] { spawn_heart_particle(4, 100, 50, 0, false, false); }, 0.2f, 0.2f, 0, 0,
       [](const TParticle& p) { EXPECT_EQ(p.Acc.y, 0); }},
      {"spark", [] { spawn_spark_particle(2, 100, 50, 0, true, false); }, 2.6f, 2.6f, 256, 256,
       [](const TParticle& p) {
         EXPECT_GE(p.m_Color >> 24, 55u);
         for (int sh : {0, 8, 16}) EXPECT_GE((p.m_Color >> sh) & 255, 200u);
       }},
      {"glow", [] { spawn_glow_particle(true, 100, 50, 0, 0.5f, 18, 0xFF102030u); }, 0.5f, 0.596f,
       900, 1999, [](const TParticle& p) {
         EXPECT_EQ(p.m_Color & 0xFFFFFFu, 0x102030u);
         EXPECT_GE(p.m_Color >> 24, 25u);
         EXPECT_LE(p.m_Color >> 24, 74u);
         EXPECT_EQ(p.blend[0], 5);
         EXPECT_EQ(p.blend[1], 6);
       }},
      {"dust", [] { spawn_dust_particle(false, 512, 100, 50, 0, 0.3f, 3, false); }, 0.31f, 0.334f,
       512, 711, [](const TParticle& p) {
         EXPECT_FLOAT_EQ(p.m_Y, 50);  // the ring spreads sideways and in depth only
         EXPECT_LE(std::hypot(p.m_X - 100, p.m_Z / 1), 6.0f);
       }},
      {"aura", [] { spawn_aura_particle(0xFF00FF00u, 100, 50, 0, 16, false, 300); }, 0.05f, 0.149f,
       300, 499, [](const TParticle& p) { EXPECT_TRUE(p.dofadeout); }},
      {"pickup", [] { spawn_pickup_particle(3, 100, 50, 0, true); }, 1.4f, 1.4f, 512, 512,
       [](const TParticle& p) { EXPECT_FLOAT_EQ(p.Acc.y, 0.01f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 20; ++i) {
      const TParticle* p = made(c.spawn);
      ASSERT_NE(p, nullptr);
      EXPECT_GE(p->m_Scale, c.scale_lo - 1e-5f);
      EXPECT_LE(p->m_Scale, c.scale_hi + 1e-5f);
      EXPECT_GE(p->LifeLength, c.life_lo);
      EXPECT_LE(p->LifeLength, c.life_hi);
      c.more(*p);
    }
  }
}

TEST_F(Particles, WhenNoneIsMade) {
  // Debris without drift lives a sixth of its time.
  const TParticle* d = made([] { spawn_debris_particle(true, false, 600, 100, 50, 0, 10, false); });
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->LifeLength, 100u);
  // Rain and snow only near their column's surface, and never outside the grid.
  EXPECT_EQ(made([] { spawn_rain_particle(15, 100, 70, 1, 0); }), nullptr);
  EXPECT_EQ(made([] { spawn_snow_particle(16, 100, 70, 1, 0); }), nullptr);
  EXPECT_EQ(made([] { spawn_rain_particle(15, -5, 70, 1, 0); }), nullptr);
  EXPECT_EQ(made([] { spawn_sand_particle(17, 10, 70, 0); }), nullptr);  // x - 23 < 0
  levelheight[77] = 60;
  const TParticle* s = made([] { spawn_sand_particle(17, 100, 999, 0); });
  ASSERT_NE(s, nullptr);
  EXPECT_GE(s->m_Y, 60);  // from the surface, not the row given
  EXPECT_LE(s->m_Y, 61.8f);

  // Below 20 frames a second only big flames; with the setting off not even those.
  probe::fps = 19;
  const uint32_t seed = randseed;
  EXPECT_EQ(made([] { spawn_smoke_particle(1, 100, 50, 0, true); }), nullptr);
  EXPECT_EQ(made([] { spawn_flame_particle(0, 100, 50, 0, 0, false); }), nullptr);
  EXPECT_EQ(randseed, seed);  // nothing drawn for them
  EXPECT_NE(made([] { spawn_flame_particle(0, 100, 50, 0, 0, true); }), nullptr);
  cfg_particles = false;
  EXPECT_EQ(made([] { spawn_flame_particle(0, 100, 50, 0, 0, true); }), nullptr);
}

TEST_F(Particles, TheSystemUpdatesAndDropsTheDead) {
  for (int i = 0; i < 5; ++i) spawn_heart_particle(4, 100, 50, 0, false, false);
  spawn_pickup_particle(3, 100, 50, 0, false);
  EXPECT_EQ(particles3d->count(), 6u);
  particles3d_update();
  EXPECT_EQ(particles3d->count(), 1u);  // the hearts without a burst are gone
  clock.advance(0.6);
  particles3d_update();
  EXPECT_EQ(particles3d->count(), 0u);
  particles3d_clear();
  reset_particles();
  EXPECT_EQ(particles3d, nullptr);
  particles3d_update();  // no system: nothing happens
  particles3d_check();
}

}  // namespace
}  // namespace vdx
