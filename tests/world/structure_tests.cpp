// Single structures of the generator: walled tombs, and structures cut at the grid's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "shell/random.h"
#include "world/blocks.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world_fixture.h"

namespace vdx {
namespace {

using test::Patch;
using test::set_map;

bool is_wall(uint8_t v) { return v == 20 || v == 21 || v == 23; }

TEST(Structures, WalledTombsAreAtLeast13By9) {
  const int32_t x = 1000, y = 490;
  int walled = 0;
  for (uint32_t seed = 1; seed < 400 && walled < 12; ++seed) {
    Patch patch(x - 5, y - 5, x + 40, y + 40);
    for (int32_t a = x - 5; a <= x + 40; ++a)
      for (int32_t b = y - 5; b <= y + 40; ++b) set_map(a, b, BLOCK_STONE);
    const int32_t saved_h = levelheight[x];
    levelheight[x] = 1900;
    randseed = seed;
    gen_tomb(x, y);
    levelheight[x] = saved_h;
    const uint8_t wall = levelmap[cell_index(x, y)];
    if (!is_wall(wall)) continue;
    ++walled;
    int32_t w = 0;
    while (levelmap[cell_index(x + w + 1, y)] == wall) ++w;
    int32_t h = 0;
    for (;;) {
      const uint8_t v = levelmap[cell_index(x, y + h + 1)];
      if (v != wall && v != BLOCK_TORCH) break;
      ++h;
    }
    SCOPED_TRACE(testing::Message() << "seed " << seed << " W " << w << " H " << h);
    EXPECT_GE(w, 12);
    EXPECT_GE(h, 8);
    for (int32_t i = 0; i <= w; ++i) EXPECT_EQ(levelmap[cell_index(x + i, y + h)], wall);
    for (int32_t i = 1; i < w; ++i)
      for (int32_t j = 1; j < h; ++j) EXPECT_FALSE(is_wall(levelmap[cell_index(x + i, y + j)]));
  }
  EXPECT_GE(walled, 5);
}

// Sentinels in the cells that a wrapped write would hit: the bottom rows of the next column
// for rows past the top, the top rows of the previous column for rows below the bottom.
class EdgeStructures : public testing::Test {
 protected:
  static constexpr uint8_t SENTINEL = 77;
  static void fill(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t v) {
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) set_map(x, y, v);
  }
  static bool intact(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y)
        if (levelmap[cell_index(x, y)] != SENTINEL) return false;
    return true;
  }
};

TEST_F(EdgeStructures, TopRightCornerStructuresStayInside) {
  Patch top(14975, 2960, 14999, 2999);
  Patch bottom(14975, 0, 14999, 40);
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    fill(14975, 2960, 14999, 2999, BLOCK_STONE);
    fill(14976, 0, 14999, 40, SENTINEL);
    randseed = seed;
    gen_tomb(14985, 2996);
    gen_small_room(14996, 2998);
    gen_pond(14993, 2995);
    gen_lava_pool(14994, 2996);
    ASSERT_TRUE(intact(14976, 0, 14999, 40));
  }
}

// A pond cut at the right edge draws the same numbers as a whole one, so the rest of the
// world is made from the same sequence.
TEST_F(EdgeStructures, APondCutAtTheEdgeMakesEveryDraw) {
  const int32_t y = 500;
  Patch left(90, y - 5, 120, y + 20);
  Patch right(14980, y - 5, 14999, y + 20);
  std::vector<int32_t> heights(levelheight, levelheight + LEVEL_COLS);
  for (int32_t& h : levelheight) h = y;  // no markers on either: their test fails alike
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    int32_t after[2];
    int32_t k = 0;
    for (int32_t x : {100, 14996}) {
      fill(x - 2, y - 3, std::min(x + 12, LEVEL_COLS - 1), y + 12, BLOCK_STONE);
      randseed = seed;
      gen_pond(x, y);
      after[k++] = Random(1 << 30);
    }
    EXPECT_EQ(after[0], after[1]);
  }
  std::copy(heights.begin(), heights.end(), levelheight);
}

TEST_F(EdgeStructures, VeinsAtTheBottomStayInside) {
  Patch top(985, 2970, 1015, 2999);
  Patch bottom(985, 0, 1015, 30);
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    fill(985, 2970, 1015, 2999, SENTINEL);
    fill(985, 0, 1015, 30, BLOCK_EARTH);
    randseed = seed;
    gen_vein(1000, 3);
    gen_vein(1000, 1);
    ASSERT_TRUE(intact(985, 2970, 1015, 2999));
    // Column 0 and row 0 are never written by the vein itself.
    for (int32_t x = 985; x <= 1015; ++x) {
      const uint8_t v = levelmap[cell_index(x, 0)];
      ASSERT_TRUE(v == BLOCK_EARTH || v == BLOCK_TORCH || v == BLOCK_OINTMENT_VASE || v >= 248) << x;
    }
  }
}

TEST_F(EdgeStructures, LeftEdgeRoomsAndTombsStayInside) {
  Patch left(0, 0, 30, 40);
  Patch prev_top(0, 2970, 30, 2999);
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    fill(0, 0, 30, 40, BLOCK_STONE);
    fill(0, 2970, 30, 2999, SENTINEL);
    randseed = seed;
    gen_tomb(0, 1);   // its left opening would be column -1
    gen_small_room(0, 0);
    gen_pond(0, 1);   // its sand floor would reach row -1
    ASSERT_TRUE(intact(0, 2970, 30, 2999));
  }
}

}  // namespace
}  // namespace vdx
