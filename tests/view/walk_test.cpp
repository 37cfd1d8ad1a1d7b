/*
 * Walks the visible part of a generated world with level_walk and render_game, and checks both
 * what the walk visits and what it changes. Each test starts from the same restored layers, with a
 * hero standing at column 7500 and a fixed window size and zoom. Some tests count cells in the
 * window, also at the world's edges; others place a single door, marker or trap in a cleared box
 * and read the cell or the shot counter after walking.
 */
#include <gtest/gtest.h>

#include "support/harness.h"
#include "actors/group.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/projectiles.h"
#include "actors/sprite.h"
#include "engine/gfx/render.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "view_fixture.h"
#include "world/billboards.h"
#include "world/browsers.h"
#include "world/containers.h"
#include "world/effects.h"
#include "world/falling.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelrender.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"
#include "world/arcade.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "character/inventory.h"

namespace vdx {
namespace {

class Walk : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before the lines below, because its first call generates the world, sets player
    // to nullptr and resets the screen state.
    test::use_generated_world();
    reset_lights();
    reset_levelrender();
    reset_gameview();
    reset_weather();
    reset_mouseaction();
    reset_particles();
    reset_monsters();
    reset_projectiles();
    reset_worldfiles();
    reset_containers();
    reset_arcade();
    vdx::test::reset_screen_state();
    g2::gfx::set_client_size(1024, 768);
    compute_view_scale();
    zoom = 4.0f;
    screen_state = SCREEN_GAME;
    scene_time = 10.0;
    hero_.x = 7500, hero_.y = float(levelheight[7500] + 1);
    player = &hero_;
  }
  // The hero is a member of the fixture, so the global pointer must not outlive the test.
  void TearDown() override { player = nullptr; }
  // An empty box of cells around (x, y), so a fixture sits anywhere.
  void clear_box(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    // Both ends are included. The surface heights and levelknown are left as they were.
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y)
        levelmap[cell_index(x, y)] = levelback[cell_index(x, y)] = levelliquid[cell_index(x, y)] = 0;
  }
  test::FakeTables tables_;
  MeshPlayer hero_;
};

// A frame that finds no actor group makes one the program owns, so the next reset frees it
// like any other (a group that was not made with new would fail there).
TEST_F(Walk, AFrameWithoutAnActorGroupMakesOneTheResetFrees) {
  delete engine;
  engine = nullptr;
  render_game(hero_.x, hero_.y, false);
  ASSERT_NE(engine, nullptr);
  // The second frame has to keep this group; making another would lose the actors held by the
  // first.
  TG2Group* made = engine;
  render_game(hero_.x, hero_.y, false);
  EXPECT_EQ(engine, made);
  reset_actors();
  EXPECT_EQ(engine, nullptr);
}

TEST_F(Walk, FourToThreeAtZoomFourVisits31By25CellsPerPass) {
  // The walk reaches 15 columns and 12 rows to each side of the centre, four less than each of
  // these limits, which gives 15 + 1 + 15 = 31 columns and 12 + 1 + 12 = 25 rows.
  EXPECT_EQ(view_right, 19);
  EXPECT_EQ(view_up, 16);
  level_walk(7500, float(levelheight[7500]));
  for (int p : {1, 2}) {
    EXPECT_EQ(level_walk_stats.columns[p], 31);
    EXPECT_EQ(level_walk_stats.rows[p], 25);
    EXPECT_EQ(level_walk_stats.visited[p], 31 * 25);
  }
  EXPECT_FALSE(level_cells.empty());
  EXPECT_GT(levelknown[known_index(7500, levelheight[7500])], 200);  // explored around the player
}

TEST_F(Walk, TheWindowClampsAtTheWorldsEdges) {
  const struct {
    float x, y;
    int32_t cols, rows;
  } cases[] = {{0, 6, 16, 19}, {14999, 2999, 16, 13}, {3, 0, 19, 13}};
  // Cells outside the grid are cut off, not shifted to the other side. At (0, 6) columns 0 to 15
  // and rows 0 to 18 remain, so 16 by 19; at (3, 0) columns 0 to 18 and rows 0 to 12, so 19 by 13.
  for (const auto& c : cases) {
    player = nullptr;
    level_walk(c.x, c.y);
    EXPECT_EQ(level_walk_stats.columns[1], c.cols) << c.x;
    EXPECT_EQ(level_walk_stats.rows[1], c.rows) << c.x;
  }
}

TEST_F(Walk, PairedBlocksAtTheEdgesStayInsideTheGrid) {
  // Equal blocks in the first and last columns: the neighbour reads beyond them answer empty.
  for (int32_t y = 0; y < 40; ++y) {
    levelmap[cell_index(0, y)] = levelmap[cell_index(1, y)] = 2;
    levelmap[cell_index(14999, y)] = levelmap[cell_index(14998, y)] = 2;
  }
  player = nullptr;
  level_walk(0, 6);
  int pairs = 0;
  for (const auto& c : level_cells) pairs += c.pair;
  EXPECT_GT(pairs, 0);
  level_walk(14999, 6);
  // Column 14998 holds the same block, yet the last column must report no pair: an equal block on
  // its left does not count, and on its right the grid ends.
  for (const auto& c : level_cells)
    if (c.x == 14999 && c.pass == 1 && c.v == 2) {
      EXPECT_EQ(c.pair, 0);
    }
}

TEST_F(Walk, DoorsFollowThePlayersDistance) {
  const int32_t x = 7000, y = 1500;
  // The box is wider than the 15 columns and 12 rows the walk reaches on each side, so no
  // generated block takes part.
  clear_box(x - 20, y - 15, x + 20, y + 15);
  levelmap[cell_index(x, y - 1)] = 1;
  levelmap[cell_index(x, y)] = 104;
  // Value 104 on top of a block becomes 210 with the player two cells away, and goes back to 104
  // at six. The exact limit between them is not fixed by this test.
  hero_.x = float(x + 2), hero_.y = float(y);
  level_walk(float(x), float(y));
  EXPECT_EQ(levelmap[cell_index(x, y)], 210);
  hero_.x = float(x + 6);
  level_walk(float(x), float(y));
  EXPECT_EQ(levelmap[cell_index(x, y)], 104);
  // Nothing below: an ordinary cell, never opened (it may fall like any loose block).
  levelmap[cell_index(x, y - 1)] = 0;
  hero_.x = float(x + 1);
  level_walk(float(x), float(y));
  // Since the cell may have fallen one row, both places are checked, and only for the opened value
  // 210.
  EXPECT_NE(levelmap[cell_index(x, y)], 210);
  EXPECT_NE(levelmap[cell_index(x, y - 1)], 210);
}

TEST_F(Walk, SpawnMarkersTurnIntoMonstersOnlyWithALivingPlayer) {
  const int32_t x = 7000, y = 1500;
  clear_box(x - 20, y - 15, x + 20, y + 15);
  levelmap[cell_index(x, y)] = 242;
  // In this state the marker must survive the walk, so that it can still be used once the player
  // stands again.
  hero_.status = TStatus::sterben;
  level_walk(float(x), float(y));
  EXPECT_EQ(levelmap[cell_index(x, y)], 242);
  hero_.status = TStatus::Stehen;
  level_walk(float(x), float(y));
  EXPECT_EQ(levelmap[cell_index(x, y)], 0);
}

// At 1000 frames a second the traps' tests may run only at the update rate.
TEST_F(Walk, TrapsAndTurretsFireNoFasterThanTheUpdateRate) {
  const int32_t x = 7000, y = 1500;
  clear_box(x - 20, y - 15, x + 20, y + 15);
  struct Case {
    const char* what;
    int32_t v;
    int max_shots;
  } cases[] = {{"arrow trap", 84, 1}, {"turret", 80, 50}};
  for (const auto& c : cases) {
    clear_box(x - 20, y - 15, x + 20, y + 15);
    levelmap[cell_index(x, y - 1)] = 1;
    levelmap[cell_index(x, y)] = uint8_t(c.v);
    // Removes the monster and any shots left by the previous case, which would otherwise still be
    // in the group.
    engine_free_items();
    // The target stands five cells to the right of the trap, while the hero is moved 30 cells
    // away, outside the walked window.
    auto* m = ensure_engine()->create<MeshMonster>();
    m->nart = nart_monster;
    m->x = float(x + 5), m->y = float(y);
    probe::bullets = 0;
    airoll = 0;
    hero_.x = float(x + 30);
    frametime = 0.001;
    // A thousand walks one millisecond apart cover one second of scene time. A trap tested on each
    // walk could fire far more often than the limits allow: one shot for the arrow trap, and 50
    // for the turret, or one per 20 milliseconds.
    for (int i = 0; i < 1000; ++i) {
      scene_time = 20.0 + i * 0.001;
      level_walk(float(x), float(y));
    }
    EXPECT_LE(probe::bullets, c.max_shots) << c.what;
    // The lower bound matters too, since a trap that did not fire at all would pass the upper one.
    EXPECT_GE(probe::bullets, 1) << c.what;
  }
}

TEST_F(Walk, TheWalkChangesTheWorldAlikeEveryTime) {
  // Two walks from the same state and seed change the world and the seed the same way.
  const uint32_t seed = 777;
  randseed = seed;
  level_walk(7500, float(levelheight[7500]));
  const size_t cells = level_cells.size();
  const uint32_t after = randseed;
  // The first walk may have changed cells, so the layers are put back and the render state reset
  // before the seed is set again. Without this the second walk would start from a different world.
  test::use_generated_world();
  reset_levelrender();
  randseed = seed;
  level_walk(7500, float(levelheight[7500]));
  EXPECT_EQ(level_cells.size(), cells);
  // Random draws move the seed on, so a walk that drew more or fewer numbers would end on another
  // value.
  EXPECT_EQ(randseed, after);
}

}  // namespace
}  // namespace vdx
