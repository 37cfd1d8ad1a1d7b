// The player's own effects: flames and smoke while burning, the regeneration aura, the trail of
// power, the torch's flame and the smoke of a fast fall; each at its rate per second whatever
// the frame rate, and none with the setting off.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "character/inventory.h"
#include "player_fixture.h"
#include "shell/random.h"
#include "world/particles.h"

namespace vdx::testing {
namespace {

class PlayerEffects : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    reset_particles();
    create_particles3d();
    probe::fps = 60;
    randseed = 99;
  }
  void TearDown() override {
    reset_particles();
    PlayerWorld::TearDown();
  }
  // The particles of each kind that `seconds` of frames of dt make.
  std::array<int32_t, probe::kinds> frames(double seconds, double dt) {
    frametime = dt;
    const auto before = probe::made;
    for (int i = 0; i < int(std::lround(seconds / dt)); ++i) p->hold_items();
    auto made = probe::made;
    for (size_t k = 0; k < made.size(); ++k) made[k] -= before[k];
    return made;
  }
  // The newest particle of the system.
  const TParticle& last() const {
    return *static_cast<const TParticle*>(particles3d->items().back().get());
  }
};

TEST_F(PlayerEffects, EachEffectKeepsItsRatePerSecondAtAnyFrameRate) {
  struct Case {
    const char* what;
    std::function<void()> set;
    probe::Kind kind;
    double per_second;  // 50 / max(1, round(k / 50)) for a chance 1 in round(k x frame time)
  } cases[] = {
      {"burning", [&] { p->nfire = 5; }, probe::flame, 50},
      {"energy restore", [&] { buff_timers[0] = 10; }, probe::aura, 50},
      {"power", [&] { buff_timers[4] = 10; }, probe::trail, 50},
      {"torch", [&] { itemslots[0] = {200, 1}; selected_slot = 0; }, probe::flame, 25},
      {"torch", [&] { itemslots[0] = {200, 1}; selected_slot = 0; }, probe::smoke, 12.5},
  };
  for (const Case& c : cases) {
    for (double dt : {0.02, 0.005, 0.001}) {
      p->nfire = 0;
      buff_timers.fill(0);
      itemslots[0] = {};
      c.set();
      const auto made = frames(4, dt);
      EXPECT_NEAR(made[c.kind], 4 * c.per_second, 4 * c.per_second * 0.3) << c.what << " " << dt;
    }
  }
  // Burning throws its smoke with each flame; below 31 frames a second it throws neither.
  p->nfire = 5;
  buff_timers.fill(0);
  itemslots[0] = {};
  auto made = frames(2, 0.02);
  EXPECT_EQ(made[probe::smoke], made[probe::flame]);
  probe::fps = 30;
  made = frames(2, 0.02);
  EXPECT_EQ(made[probe::flame], 0);
}

TEST_F(PlayerEffects, AuraColoursLivesAndTheTrailsDrift) {
  buff_timers[1] = 20;  // mana restore running
  frametime = 0.02;
  for (int i = 0; i < 50 && probe::made[probe::aura] == 0; ++i) p->hold_items();
  ASSERT_GT(probe::made[probe::aura], 0);
  EXPECT_EQ(last().m_Color, 0xAA2200FFu);
  EXPECT_GE(last().LifeLength, 100u);  // 5 x the timer, plus up to 199
  EXPECT_LT(last().LifeLength, 300u);
  buff_timers.fill(0);
  // Power drifts sideways; speed alone rises facing left, sinks facing right.
  struct Trail {
    int buff;
    TStatus status;
    TRicht richt;
    float vx, vy;
  } trails[] = {{4, TStatus::Gehen, TRicht::links, 0.005f, 0},
                {3, TStatus::Stehen, TRicht::links, 0.005f, 0},
                {3, TStatus::Gehen, TRicht::links, 0, 0.01f},
                {3, TStatus::Gehen, TRicht::rechts, 0, -0.01f}};
  for (const Trail& t : trails) {
    buff_timers.fill(0);
    buff_timers[size_t(t.buff)] = 5;
    p->status = t.status;
    p->richt = t.richt;
    const int32_t before = probe::made[probe::trail];
    for (int i = 0; i < 50 && probe::made[probe::trail] == before; ++i) p->hold_items();
    ASSERT_GT(probe::made[probe::trail], before);
    EXPECT_FLOAT_EQ(last().Acc.x, t.vx);
    // The rise is the drift less up to 9/800.
    EXPECT_LE(last().Acc.y, t.vy);
    EXPECT_GT(last().Acc.y, t.vy - 0.0115f);
  }
}

TEST_F(PlayerEffects, AFastFallSmokesOneMoreThanTheFrameRateAnUpdate) {
  place(100, 130, TStatus::fallen);
  p->nfallspeed = 6;
  int32_t before = probe::made[probe::smoke];
  p->Update();
  EXPECT_EQ(probe::made[probe::smoke] - before, 61);
  // A slow fall does not smoke, and with the setting off nothing is made.
  place(100, 130, TStatus::fallen);
  p->nfallspeed = 4;
  before = probe::made[probe::smoke];
  p->Update();
  EXPECT_EQ(probe::made[probe::smoke], before);
  reset_particles();
  cfg_particles = false;
  place(100, 130, TStatus::fallen);
  p->nfallspeed = 6;
  p->Update();
  EXPECT_EQ(probe::made[probe::smoke], 0);
  cfg_particles = true;
}

}  // namespace
}  // namespace vdx::testing
