// Monsters that turn up around the player by themselves: when, which kind and where.
#include <gtest/gtest.h>

#include <vector>

#include "actors/monsters.h"
#include "hud_fixture.h"
#include "screens/spawning.h"
#include "shell/random.h"
#include "story/talk.h"
#include "world/landscape.h"
#include "actors/combat.h"

namespace vdx::test {
namespace {

class Spawning : public ScreensWorld {
 protected:
  void SetUp() override {
    ScreensWorld::SetUp();
    playerdata.day = 5, playerdata.level = 5, playerdata.clock = 12;
    levelheight[100] = 100;  // the player stands on the surface
    airoll = 5000;           // no chance spawns: only forced ones
    spawn_timer = 0;
    monster_count = 0;
    p->richt = TRicht::links;
    reset_monsters();
    landscape_starts.fill(20000);  // no zone anywhere
    landscape_width = 100;
    for (int32_t x = x0; x <= x1; ++x) levelheight[x] = 100;
  }
  void TearDown() override {
    for (int32_t x = x0; x <= x1; ++x) levelheight[x] = 0;
    ScreensWorld::TearDown();
  }
  // One frame of the rule at a frame time.
  static void frames(int32_t n, double dt = 0.02) {
    frametime = dt;
    for (int32_t i = 0; i < n; ++i) spawn_monsters_around();
  }
  // The creatures in the group, oldest first.
  static std::vector<MeshMonster*> spawned() {
    std::vector<MeshMonster*> out;
    for (int32_t i = engine ? engine->group_count() - 1 : -1; i >= 0; --i)
      if (auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i))) out.push_back(m);
    return out;
  }
  static size_t added() { return spawned().size(); }
};

TEST_F(Spawning, NothingSpawnsWhileSomethingElseRuns) {
  struct Case {
    const char* what;
    void (*set)();
  };
  const Case cases[] = {
      {"tutorial", [] { tutorial = true; }},
      {"spawn timer", [] { spawn_timer = 1; }},
      {"arcade", [] { arcademode = true; }},
      {"portal beam", [] { portal_beam = true; }},
      {"tool cool-down", [] { action_timer = 1; }},
      {"paused", [] { paused = true; }},
      {"talk", [] { npc_talk = true; }},
      {"overview", [] { overview = true; }},
      {"arena fight", [] { arenafight = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    wander_timer = 1000;
    c.set();
    if (spawn_timer > 0) spawn_timer = 10;
    frames(1);
    EXPECT_EQ(added(), 0u);
  }
}

TEST_F(Spawning, TheForcedSpawnComesAfterALevelDependentWait) {
  // Level 5: 50 s; level 40 waits only 20 s as the level counts at most 35.
  for (const auto& [level, wait] : {std::pair{5, 50.0f}, std::pair{40, 20.0f}}) {
    SCOPED_TRACE(level);
    SetUp();
    playerdata.level = level;
    wander_timer = wait - 0.03f;
    frames(1);
    EXPECT_EQ(added(), 0u);
    frames(1);
    ASSERT_GE(added(), 1u);
    EXPECT_LE(wander_timer, 0.0f);
    EXPECT_GE(wander_timer, -14.0f);
  }
}

TEST_F(Spawning, TheWaitCanTurnNegativeAfterASpawn) {
  std::vector<float> after;
  for (int32_t i = 0; i < 40; ++i) {
    wander_timer = 100;
    spawn_timer = 0;  // a new creature holds spawning back for a few seconds
    frames(1);
    after.push_back(wander_timer);
  }
  bool negative = false;
  for (float w : after) {
    EXPECT_TRUE(w == 0 || (w <= -5 && w >= -14)) << w;
    negative = negative || w < 0;
  }
  EXPECT_TRUE(negative);
}

TEST_F(Spawning, PlacementBesideThePlayer) {
  const struct {
    const char* what;
    TRicht facing;
    float x;
    int32_t count;
    float dx_a, dx_b;  // the only allowed offsets
  } cases[] = {
      {"facing left", TRicht::links, 100, 0, -20, -20},
      {"facing right", TRicht::rechts, 100, 0, 20, 20},
      {"facing left at the world's edge", TRicht::links, 20, 0, -18, 18},
      {"facing right at the far edge", TRicht::rechts, 14980, 0, -18, 18},
      {"cap reached: the fallback ignores it", TRicht::links, 100, 7, -18, 18},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (int32_t i = 0; i < 20; ++i) {
      SetUp();
      p->richt = c.facing;
      p->x = c.x;
      monster_count = c.count;
      wander_timer = 100;
      frames(1);
      // Where each was asked for; the creature may settle elsewhere.
      for (const MeshMonster* m : spawned()) {
        const float dx = m->nstartx - c.x;
        EXPECT_TRUE(dx == c.dx_a || dx == c.dx_b || (m->ntyp == 52 && std::abs(dx) == 21))
            << dx;
        EXPECT_EQ(m->nstarty, p->y);
      }
    }
  }
}

TEST_F(Spawning, ARefusedCellPlacesNothing) {
  const struct {
    const char* what;
    void (*set)();
  } cases[] = {
      // Two creatures on the spot ahead: facing left with room under the cap tries no other.
      {"crowded", [] {
         add_monster(80, 100, 0, false, true);
         add_monster(81, 100, 0, false, true);
       }},
      {"inside a building", [] { levelback[cell_index(80, 100)] = 45; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    c.set();
    const size_t before = added();
    spawn_timer = 0;
    wander_timer = 100;
    frames(1);
    EXPECT_EQ(added(), before);
    EXPECT_LE(wander_timer, 0.0f) << "the wait restarts all the same";
  }
}

TEST_F(Spawning, FlightAndDepthChooseTheKind) {
  const struct {
    const char* what;
    float y;
    TStatus status;
    int32_t kind;
  } cases[] = {{"flying", 100, TStatus::fliegen, 1},
               {"high above the surface", 109, TStatus::Stehen, 1},
               {"deep below the surface", 91, TStatus::Stehen, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    playerdata.clock = 3;  // by day a flyer asked for turns into the day kind
    p->y = c.y;
    p->status = c.status;
    wander_timer = 100;
    frames(1);
    ASSERT_GE(added(), 1u);
    EXPECT_EQ(spawned()[0]->ntyp, c.kind);
  }
}

// Kinds that only a zone, the night or a higher level bring, over many forced spawns.
TEST_F(Spawning, KindsByZoneHourAndLevel) {
  const struct {
    const char* what;
    int32_t zone;  // entry of landscape_starts put on the player, -1 none
    float clock;
    int32_t level, kind;
    bool present;
  } cases[] = {
      {"zone type 1", 1, 12, 5, 2, true},   {"no zone: no kind 2", -1, 12, 5, 2, false},
      {"zone type 2", 0, 12, 5, 54, true},  {"no zone: no kind 54", -1, 12, 5, 54, false},
      {"zone type 6", 6, 12, 5, 50, true},  {"no zone: no kind 50", -1, 12, 5, 50, false},
      {"night", -1, 3, 5, 1, true},         {"noon: no kind 1", -1, 12, 5, 1, false},
      {"level 10", -1, 12, 10, 56, true},   {"level 2: no kind 56", -1, 12, 2, 56, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.zone >= 0) landscape_starts[size_t(c.zone)] = 50;
    playerdata.clock = c.clock;
    playerdata.level = c.level;
    bool seen = false;
    for (int32_t i = 0; i < 60; ++i) {
      spawn_timer = 0;
      wander_timer = 100;
      monster_count = 0;
      frames(1);
      for (MeshMonster* m : spawned()) {
        seen = seen || m->ntyp == c.kind;
        m->x = 5000;  // out of the way of the next one's crowd test
      }
    }
    EXPECT_EQ(seen, c.present);
  }
}

TEST_F(Spawning, ASeededGameRepeatsItsSpawns) {
  auto play = [&] {
    SetUp();
    airoll = 0;  // the chance test passes now and then
    std::vector<std::pair<float, int>> out;
    for (int32_t i = 0; i < 1000; ++i) {
      frames(1);
      monster_count = 0;
    }
    for (const MeshMonster* m : spawned()) out.push_back({m->x, m->ntyp});
    return out;
  };
  const auto a = play(), b = play();
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
}

TEST_F(Spawning, AFastFrameRateTestsTheChanceNoMoreOftenThanFiftyAsSecond) {
  // Inside a building nothing is placed, so no new creature holds the tests back.
  const auto indoors = [] {
    for (int32_t x = x0; x <= x1; ++x) levelback[cell_index(x, 100)] = 45;
  };
  airoll = 0;
  indoors();
  frames(50, 0.02);  // one second at 50 frames a second
  const int32_t at50 = probe::spawn_chance_tests;
  EXPECT_EQ(at50, 50);
  SetUp();
  airoll = 0;
  indoors();
  reset_spawning();
  frames(200, 0.005);  // one second at 200
  EXPECT_LE(probe::spawn_chance_tests, at50);
  EXPECT_GE(probe::spawn_chance_tests, at50 - 1);
  EXPECT_NEAR(spawn_timer, -1.0f, 1e-4) << "the timer still counts every frame";
}

}  // namespace
}  // namespace vdx::test
