// Played through the window's events: digging throws dust and debris (and nothing with the
// "Particles" setting off), and coins picked up show their amount over the player.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/items.h"
#include "actors/player.h"
#include "world/billboards.h"
#include "world/level.h"
#include "world/particles.h"
#include "world/worldfiles.h"
#include "play_fixture.h"

namespace vdx::test {
namespace {

class EffectsOn : public PlayScenario {
 protected:
  EffectsOn() = default;
  explicit EffectsOn(const std::string& ini_lines) : PlayScenario(ini_lines) {}
  // A new character plays with the tutorial, whose flag no reset clears: the tests after this
  // one expect it off, as a program starts.
  void TearDown() override {
    PlayScenario::TearDown();
    tutorial = false;
  }
  // Into the game; a world generated here is kept for the tests after (one making a program).
  void start() {
    start_new_game();
    if (kept_world().empty()) {
      ASSERT_TRUE(save_level());
      keep_world(g, "VALE");
    }
    g.run(1.0, 0.02);
    close_hints();
  }
  // Digs one cell beside the player; the particles made meanwhile, by kind.
  std::array<int32_t, probe::kinds> dig_one() {
    const auto p = aim(102, [&](Cell c) {
      return c.y < player->y && c.x != int32_t(std::nearbyint(player->x));
    });
    EXPECT_TRUE(p) << "a workable cell within reach";
    if (!p) return {};
    const Cell c = cursor_cell();
    const auto before = probe::made;
    hold_left(*p, c, 6.0);
    EXPECT_EQ(map_at(c.x, c.y), 0) << "dug " << c.x << "," << c.y;
    auto made = probe::made;
    for (size_t k = 0; k < made.size(); ++k) made[k] -= before[k];
    return made;
  }
};

class EffectsOff : public EffectsOn {
 protected:
  EffectsOff() : EffectsOn("Particles=0\n") {}
};

TEST_F(EffectsOn, DiggingThrowsDustAndDebrisAndCoinsShowTheirAmount) {
  start();
  ASSERT_NE(particles3d, nullptr);
  const auto made = dig_one();
  EXPECT_GT(made[probe::dust], 0);
  EXPECT_GT(made[probe::debris], 0);

  // Coins dropped at his feet: picked up, their amount floats over him.
  g.run(1.0, 0.02);
  add_item(player->x, player->y, 1002, 12, TRicht::keine);
  bool shown = false;
  for (int i = 0; i < 100 && !shown; ++i) {
    g.tick(0.02);
    for (const TGameText& t : game_texts)
      if (t.timer > 0 && t.text == "$12") {
        shown = true;
        EXPECT_NEAR(t.x, player->x, 1.5f);
        EXPECT_NEAR(t.y, player->y, 2.5f);
      }
  }
  EXPECT_TRUE(shown) << "no \"$12\" over the player";
}

TEST_F(EffectsOff, DiggingWithParticlesOffThrowsNothing) {
  start();
  EXPECT_EQ(particles3d, nullptr);
  const auto made = dig_one();
  for (size_t k = 0; k < made.size(); ++k) EXPECT_EQ(made[k], 0) << "kind " << k;
}

}  // namespace
}  // namespace vdx::test
