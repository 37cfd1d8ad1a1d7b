#pragma once
// The player's patch of grid (floor at row 99 from column 60 to 140) with the creature tables
// reset, no zones, noon, level 0, and no chance events unless a test sets airoll.
#include <gtest/gtest.h>

#include "actors/combat.h"
#include "actors/monsters.h"
#include "actors/projectiles.h"
#include "character/player.h"
#include "player_fixture.h"
#include "shell/random.h"
#include "world/landscape.h"
#include "world/level.h"

namespace vdx::testing {

class Monsters : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    reset_monsters();
    reset_combat();
    reset_projectiles();
    landscape_starts.fill(20000);  // no zone anywhere
    landscape_width = 100;
    for (int32_t x = x0; x <= x1; ++x) levelheight[x] = 100;
    playerdata.level = 0;
    playerdata.clock = 12;
    tutorial = false;
    arenafight = false;
    monsternear = false;
    airoll = 9999;
    randseed = 1234;
    monster_walk.fill(1.0f);
    monster_anim.fill(1.0f);
  }
  void TearDown() override {
    for (int32_t x = x0; x <= x1; ++x) {
      levelheight[x] = 0;
      for (int32_t y = y0; y <= y1; ++y) levelback[cell_index(x, y)] = 0;
    }
    PlayerWorld::TearDown();
  }
  // The creature add_monster just made, or null when it made none.
  static MeshMonster* make(float x, float y, uint8_t kind, bool npc = false, bool reload = true) {
    const int32_t before = engine ? engine->group_count() : 0;
    add_monster(x, y, kind, npc, reload);
    if (!engine || engine->group_count() == before) return nullptr;
    return dynamic_cast<MeshMonster*>(engine->group_item(0));  // new actors join in front
  }
  static int32_t creature_count() {
    int32_t n = 0;
    for (int32_t i = 0; engine && i < engine->group_count(); ++i)
      if (dynamic_cast<MeshMonster*>(engine->group_item(i))) ++n;
    return n;
  }
  static void back(int32_t ax, int32_t ay, int32_t bx, int32_t by, uint8_t v) {
    for (int32_t x = ax; x <= bx; ++x)
      for (int32_t y = ay; y <= by; ++y) levelback[cell_index(x, y)] = v;
  }
  static void liquid(int32_t ax, int32_t ay, int32_t bx, int32_t by, uint8_t v) {
    for (int32_t x = ax; x <= bx; ++x)
      for (int32_t y = ay; y <= by; ++y) levelliquid[cell_index(x, y)] = v;
  }
};

}  // namespace vdx::testing
