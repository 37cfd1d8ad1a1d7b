// A seeded world, generated once for the whole program, checked against the rules it was
// built by. The tests that build other worlds come last and leave a note to build it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "actors/group.h"
#include "actors/monsters.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/input.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/random.h"
#include "shell/records.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "shell/startup.h"
#include "world/billboards.h"
#include "world/blocks.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world/levelrender.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"
#include "world_fixture.h"

namespace vdx {
namespace {

class GeneratedWorld : public testing::Test {
 protected:
  void SetUp() override { facts_ = &test::generated_world(); }
  const test::GeneratedWorld* facts_ = nullptr;
};

inline uint8_t M(int32_t x, int32_t y) { return levelmap[cell_index(x, y)]; }
inline uint8_t B(int32_t x, int32_t y) { return levelback[cell_index(x, y)]; }
inline uint8_t L(int32_t x, int32_t y) { return levelliquid[cell_index(x, y)]; }

bool in_band_values(uint8_t v) {
  return v == 0 || v == BLOCK_MAGMA || v == BLOCK_MAGMA_MUSHROOM || v == BLOCK_GLOW_MUSHROOM ||
         v == BLOCK_GLOW_DEEP;
}

TEST_F(GeneratedWorld, SurfaceStaysInItsBandAndIsLevelAtTheStart) {
  for (int32_t x = 0; x < LEVEL_COLS; ++x) {
    ASSERT_GE(levelheight[x], 1889) << x;
    ASSERT_LE(levelheight[x], 1921) << x;
  }
  for (int32_t x = 7480; x <= 7520; ++x) EXPECT_EQ(levelheight[x], levelheight[7480]) << x;
  for (int32_t x = 7421; x < 7580; ++x) {
    EXPECT_GE(levelheight[x], 1890);
    EXPECT_LE(levelheight[x], 1920);
  }
}

TEST_F(GeneratedWorld, ZoneStartsAreApartAndOutsideTheCentre) {
  EXPECT_GE(landscape_width, 500);
  EXPECT_LE(landscape_width, 999);
  for (int i = 0; i < 8; ++i) {
    const int32_t s = landscape_starts[i];
    EXPECT_GE(s, 1) << i;
    EXPECT_TRUE(s < 7050 - landscape_width || s > 7650) << s;
    for (int j = i + 1; j < 8; ++j) EXPECT_GE(std::abs(s - landscape_starts[j]), 500);
  }
  EXPECT_EQ(get_landscape(0), 0);
  EXPECT_EQ(get_landscape(7500), 0);
}

TEST_F(GeneratedWorld, SkyCodesFollowBandAndZone) {
  static const uint8_t band16[8] = {7, 8, 9, 12, 31, 28, 26, 32};
  static const uint8_t band19[8] = {0, 5, 6, 11, 27, 29, 25, 30};
  for (int32_t i = 0; i < SKY_COLS; ++i) {
    const int32_t z = get_landscape(i * 100);
    for (int32_t j = 0; j < SKY_ROWS; ++j) {
      const uint8_t code = levelsky[sky_index(i * 100 + 99, j * 100 + 50)];
      uint8_t want = j <= 15 ? 10 : j <= 18 ? band16[z] : j == 19 ? (z == 0 ? (i % 3 ? 4 : 0) : band19[z])
                   : j <= 21 ? 3 : j == 22 ? 1 : j <= 28 ? 2 : 33;
      ASSERT_EQ(code, want) << i << ", " << j;
    }
  }
}

TEST_F(GeneratedWorld, LiquidsAreInRangeAndCleanedUp) {
  for (int32_t x = 0; x < LEVEL_COLS; ++x) {
    const int32_t h = levelheight[x];
    for (int32_t y = 0; y < LEVEL_ROWS; ++y) {
      const uint8_t l = L(x, y);
      if (l == 0) continue;
      ASSERT_TRUE(is_liquid(l)) << x << ", " << y << ": " << int(l);
      ASSERT_FALSE(in_range(M(x, y), 1, 19)) << x << ", " << y;
      ASSERT_LE(y, h) << x;
    }
  }
}

TEST_F(GeneratedWorld, BorderColumnsAndMoonRows) {
  // Columns 0 and 14999 are untouched by the bands: rock from bottom to top, the moon between.
  for (int32_t x : {0, 14999})
    for (int32_t y = 0; y < LEVEL_ROWS; ++y) {
      const uint8_t want = (y >= 2663 && y <= 2710) ? BLOCK_MOON : BLOCK_BRIDGMANIT;
      ASSERT_EQ(M(x, y), want) << x << ", " << y;
      ASSERT_EQ(B(x, y), 0);
      ASSERT_EQ(L(x, y), 0);
    }
  // The other border columns: the two underground bands pass through them.
  for (int32_t x = 1; x < LEVEL_COLS - 1; ++x) {
    if (x >= 20 && x <= 14900) continue;
    for (int32_t y = 0; y < LEVEL_ROWS; ++y) {
      const uint8_t v = M(x, y);
      if (y >= 2663 && y <= 2710) {
        ASSERT_EQ(v, BLOCK_MOON);
      } else if (v != BLOCK_BRIDGMANIT) {
        ASSERT_TRUE(in_band_values(v)) << x << ", " << y << ": " << int(v);
      }
    }
  }
  for (int32_t x = 0; x < LEVEL_COLS; ++x)
    for (int32_t y = 2661; y <= 2710; ++y) {
      const uint8_t want = y <= 2662 ? BLOCK_BRIDGMANIT : BLOCK_MOON;
      ASSERT_EQ(M(x, y), want) << x << ", " << y;
      ASSERT_EQ(L(x, y), 0);
    }
  EXPECT_EQ(M(400, 2713), BLOCK_PORTAL_OFF);
  EXPECT_EQ(portals[0].name.str(), "OuterSpace");
  EXPECT_EQ(portals[0].x, 400);
  EXPECT_EQ(portals[0].y, 2713);
  EXPECT_EQ(portals[0].known, 0);
}

TEST_F(GeneratedWorld, NothingGrowsOrSpawnsBesideTheStart) {
  for (int32_t x = 7475; x <= 7525; ++x)
    for (int32_t y = 0; y < LEVEL_ROWS; ++y) {
      const uint8_t v = M(x, y);
      ASSERT_NE(v, BLOCK_SPAWN_SURFACE) << x << ", " << y;
      ASSERT_FALSE(in_range(v, 170, 177)) << x << ", " << y;
    }
}

TEST_F(GeneratedWorld, BandsStayInTheirRowsAndHoldTheirHalls) {
  int32_t deep_min = LEVEL_ROWS, deep_max = 0, mush_min = LEVEL_ROWS;
  for (int32_t x = 0; x < LEVEL_COLS; ++x)
    for (int32_t y = 0; y < LEVEL_ROWS; ++y) {
      const uint8_t v = M(x, y);
      if (v == BLOCK_GLOW_DEEP) deep_min = std::min(deep_min, y), deep_max = std::max(deep_max, y);
      if (v == BLOCK_GLOW_MUSHROOM) mush_min = std::min(mush_min, y);
      if (v == BLOCK_GLOW_MUSHROOM) {
        ASSERT_LT(y, levelheight[x] - 20) << x;
      }
    }
  // The deep band's top row is held within 700..801 and it is 12..24 rows thick.
  EXPECT_GE(deep_min, DEEP_BAND_MIN - 24);
  EXPECT_LE(deep_max, DEEP_BAND_MAX);
  EXPECT_GE(mush_min, 1500 - 24);
  EXPECT_LT(deep_max, mush_min);

  // Three halls, each with its NPC recorded, standing on the band's floor.
  struct Hall {
    int32_t kind, dy;
    uint8_t floor;
  };
  const Hall halls[] = {{39, 1, BLOCK_MAGMA_MUSHROOM}, {37, -2, BLOCK_MAGMA}, {35, -2, BLOCK_MAGMA}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(npcs[i].kind, halls[i].kind);
    const int32_t x = static_cast<int32_t>(npcs[i].x);
    const int32_t hall_row = static_cast<int32_t>(npcs[i].y) - halls[i].dy;
    const int32_t z = get_landscape(x);
    EXPECT_TRUE(z != 5 && z != 3) << z;
    EXPECT_EQ(M(x, hall_row - 1), halls[i].floor);
    EXPECT_TRUE(in_band_values(M(x, hall_row)));
  }
  // The buildings of the last phase follow; its first NPC is the arena master.
  EXPECT_EQ(npcs[3].kind, 43);
  EXPECT_GE(level_point_count, 3);
}

TEST_F(GeneratedWorld, NothingLandsInTheSky) {
  // Above the moon nothing is generated but the space portal: a write that wrapped past the
  // bottom of a column would show here, in the top rows of the column before it.
  for (int32_t x = 20; x <= 14900; ++x)
    for (int32_t y = 2711; y < LEVEL_ROWS; ++y) {
      if (x == 400 && y == 2713) continue;
      ASSERT_EQ(M(x, y), 0) << x << ", " << y;
      ASSERT_EQ(B(x, y), 0) << x << ", " << y;
      ASSERT_EQ(L(x, y), 0) << x << ", " << y;
    }
  // Between the surface and the moon the air stays clear well above the surface.
  for (int32_t x = 20; x <= 14900; ++x)
    for (int32_t y = levelheight[x] + 30; y < 2661; ++y) ASSERT_EQ(M(x, y), 0) << x << ", " << y;
}

TEST_F(GeneratedWorld, LakeAndSeaColumnsHoldWater) {
  int32_t lake = 0, sea = 0;
  for (int32_t x = 20; x <= 14900; ++x) {
    const int32_t z = get_landscape(x);
    if (z != 4 && z != 5) continue;
    int32_t water = 0;
    for (int32_t y = 0; y < levelheight[x]; ++y) water += is_water(L(x, y)) ? 1 : 0;
    (z == 4 ? lake : sea) += water > 0 ? 1 : 0;
  }
  EXPECT_GT(lake, 0);
  EXPECT_GT(sea, 0);
}

// From here on other worlds are built: the seeded one is made again when asked for.

TEST(Generation, SameSeedGivesTheSameWorld) {
  const test::GeneratedWorld first = test::generated_world();
  test::world_spoiled();
  const test::GeneratedWorld& second = test::generated_world();
  EXPECT_EQ(second.hash, first.hash);
  EXPECT_EQ(second.seed_after, first.seed_after);
}

TEST(Generation, ArcadeWorldIsFlatAtRow1500) {
  test::world_spoiled();
  arcademode = true;
  randseed = 99;
  init_LevelEmpty();
  arcademode = false;
  EXPECT_EQ(landscape_width, 200);
  for (int32_t x = 0; x < LEVEL_COLS; ++x) ASSERT_EQ(levelheight[x], 1500) << x;
  EXPECT_EQ(landscape_starts[5], 10000);
  EXPECT_EQ(landscape_starts[4], 11000);
  std::array<int32_t, 3> first = {landscape_starts[0], landscape_starts[6], landscape_starts[2]};
  std::sort(first.begin(), first.end());
  EXPECT_EQ(first, (std::array<int32_t, 3>{200, 400, 600}));
  EXPECT_EQ(get_landscape(0), 0);
}

TEST(Generation, EmptyWorldResetsItsTables) {
  test::world_spoiled();
  level_point_count = 7;
  building_rect_count = 5;
  npcs[3].kind = 40;
  npcs[150].kind = 41;
  flash_timer = 2;
  loadstep_count = 0;
  randseed = 3;
  init_LevelEmpty();
  EXPECT_EQ(level_point_count, 0);
  EXPECT_EQ(building_rect_count, 0);
  EXPECT_EQ(npcs[3].kind, 0);
  EXPECT_EQ(npcs[150].kind, 41);  // only the first 100 records belong to the world
  EXPECT_EQ(flash_timer, 0);
  EXPECT_EQ(screen_state, 9);
  EXPECT_EQ(loadstep_count, 1);
  EXPECT_EQ(known_portals, 0);
  npcs[150].kind = 0;
}

}  // namespace
}  // namespace vdx
