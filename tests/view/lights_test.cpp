#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/player.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "shell/helpers.h"
#include "shell/settings.h"
#include "view_fixture.h"
#include "world/level.h"
#include "world/levelrender.h"
#include "world/lights.h"

namespace vdx {
namespace {

class Lights : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_level_tables();
    reset_lights();
    set_light_sink(&sink_);
    cfg_shader = true;
    cfg_lights = 8;
    lights_count = 8;
  }
  void TearDown() override {
    reset_level_tables();
    player = nullptr;
  }
  void put(int32_t x, int32_t y, uint8_t v) { levelmap[cell_index(x, y)] = v; }
  test::RecordingSink sink_;
};

TEST_F(Lights, WithoutShadersTheScanDoesNothing) {
  cfg_shader = false;
  put(100, 100, 200);
  get_lightlevel(1, 100, 100, 1);
  EXPECT_TRUE(sink_.calls.empty());
}

TEST_F(Lights, SourcesAndWhatHidesThem) {
  const struct {
    const char* what;
    uint8_t block, liquid;
    int lights;
    float range;
  } cases[] = {
      {"torch", 200, 0, 1, 6},           {"torch under water", 200, 155, 0, 0},
      {"chandelier", 135, 0, 1, 9},      {"water", 0, 150, 1, 2},
      {"lava", 0, 165, 1, 2},            {"stone", 5, 0, 0, 0},
  };
  for (const auto& c : cases) {
    reset_level_tables();
    sink_.calls.clear();
    put(100, 100, c.block);
    levelliquid[cell_index(100, 100)] = c.liquid;
    get_lightlevel(1, 101, 100, 1);
    const auto pts = sink_.points();
    ASSERT_EQ(int(pts.size()), c.lights) << c.what;
    if (c.lights) {
      EXPECT_EQ(pts[0].range, c.range) << c.what;
    }
  }
}

TEST_F(Lights, TwoSourcesAtOnePlaceMakeOneLight) {
  EXPECT_TRUE(add_light(1, 200, 5, 5, 1, 2));
  EXPECT_FALSE(add_light(2, 200, 5.04f, 5, 1, 2));
  EXPECT_TRUE(add_light(2, 200, 5.06f, 5, 1, 2));
}

TEST_F(Lights, WhenTheBudgetIsFullANearerSourceTakesTheFarthestRecord) {
  lights_count = 10;
  for (int j = 1; j < 10; ++j) add_light(j, 200, float(j), 0, 1, float(j));
  EXPECT_EQ(get_farthestlight(), 9);
  // Scan: ten torches in a row, the object at the left end; the nearest nine keep a light.
  for (int x = 100; x < 110; ++x) put(x, 100, 200);
  lights_count = 4;  // three records
  get_lightlevel(1, 100, 100, 1);
  std::vector<float> xs;
  for (int j = 1; j < 4; ++j) xs.push_back(lights[size_t(j)].x);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{100, 101, 102}));
  // An equally far source also takes the record (the test is distance >= d).
  reset_level_tables();
  put(97, 100, 200), put(103, 100, 200), put(98, 100, 200), put(102, 100, 200);
  lights_count = 3;  // two records
  get_lightlevel(1, 100, 100, 1);
  std::vector<float> ys = {lights[1].x, lights[2].x};
  std::sort(ys.begin(), ys.end());
  EXPECT_EQ(ys, (std::vector<float>{98, 102}));
}

TEST_F(Lights, CrowdedLightsAreDimmed) {
  lights_count = 3;
  add_light(1, 135, 10, 10, 1, 1);
  Set_Light_Values(1);
  ASSERT_FALSE(sink_.points().empty());
  const uint32_t alone = sink_.points().back().colour;
  EXPECT_EQ(alone, scale_brightness(0xFFAABB88u));
  add_light(2, 135, 11, 10, 1, 1);  // dj = 1 from the other: D = 3
  sink_.calls.clear();
  Set_Light_Values(1);
  ASSERT_FALSE(sink_.points().empty());
  const uint32_t dim = sink_.points().back().colour;
  const float f = 1 - 3.0f / 50;
  const uint32_t want = 0xFF000000u | uint32_t(std::nearbyint(0xAA * f)) << 16 |
                        uint32_t(std::nearbyint(0xBB * f)) << 8 | uint32_t(std::nearbyint(0x88 * f));
  EXPECT_EQ(dim, scale_brightness(want));
}

TEST_F(Lights, TheBudgetFollowsTheFrameRate) {
  // No application: the frame rate reads 0, so the budget falls one step a frame to 5.
  lights_count = 8;
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    level_walk(-100, -100);
    seen.push_back(lights_count);
  }
  EXPECT_EQ(seen, (std::vector<int>{7, 6, 5, 5}));
}

TEST_F(Lights, APlayerWithNothingGetsTheDimGreyLight) {
  MeshPlayer hero;
  hero.x = 10, hero.y = 20, hero.z = 0;
  player = &hero;
  set_player_light(0, 1);
  const auto pts = sink_.points();
  ASSERT_EQ(pts.size(), 1u);
  EXPECT_EQ(pts[0].colour, 0xAA444444u);
  EXPECT_EQ(pts[0].range, 3.0f);
  EXPECT_EQ(pts[0].pos.y, 22.5f);
  EXPECT_EQ(sink_.calls.back().what, "enable");
}

// The torch light is for a torch in the selected slot or at the pointer; with no slot
// selected (-1) the first slot's torch is not in the hand.
TEST_F(Lights, ATorchLightsOnlyWhenItIsInTheHand) {
  MeshPlayer hero;
  hero.x = 10, hero.y = 20, hero.z = 0;
  player = &hero;
  const struct {
    int32_t selected, slot0, slot3;
    uint32_t colour;
  } cases[] = {
      {0, 200, 0, 0xAADDAA88u},  {3, 0, 205, 0xAADDAA88u}, {3, 200, 0, 0xAA444444u},
      {-1, 200, 0, 0xAA444444u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selected);
    itemslots[0] = {c.slot0, 1};
    itemslots[3] = {c.slot3, 1};
    selected_slot = c.selected;
    sink_.calls.clear();
    set_player_light(0, 1);
    const auto pts = sink_.points();
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0].colour, c.colour);
  }
  itemslots[0] = itemslots[3] = {};
  selected_slot = 0;
}

// The player's own frame lights him: the sources near where he stands, and his light from the
// torch in his hand at its flame.
TEST_F(Lights, ThePlayerIsLitWhereHeStandsAndByTheTorchHeHolds) {
  MeshPlayer hero;
  hero.x = 100, hero.y = 100, hero.z = 0;
  player = &hero;
  put(98, 100, 200);  // a torch block beside him
  itemslots[0] = {200, 1};
  selected_slot = 0;
  player_screen_x = player_screen_y = 0;
  hero.Render(0);
  const auto pts = sink_.points();
  const test::LightCall* own = nullptr;
  const test::LightCall* near = nullptr;
  for (const auto& c : pts) {
    if (c.i == 0) own = &c;
    else if (c.pos.x == 98 && std::fabs(c.pos.y - 100) < 0.5f) near = &c;
  }
  ASSERT_NE(near, nullptr) << "no light from the torch block beside the player";
  ASSERT_NE(own, nullptr) << "the player's light was not set";
  EXPECT_EQ(own->colour, 0xAADDAA88u);
  EXPECT_NEAR(own->pos.x, hero.x, 2.0f);
  EXPECT_NEAR(own->pos.y, hero.y, 3.0f);
  EXPECT_EQ(own->pos.x, player_screen_x);
  EXPECT_EQ(own->pos.y, player_screen_y);
  itemslots[0] = {};
}

}  // namespace
}  // namespace vdx
