#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/gfx/render.h"
#include "shell/frameloop.h"
#include "shell/reset_all.h"
#include "world/containers.h"
#include "world/effects.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/particles.h"

namespace vdx {
namespace {

// The view centre of the fixtures: the walk covers columns 85..115 and rows 88..112.
constexpr int32_t CX = 100, CY = 100;

class Effects : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_all();
    // The resets keep the layers; each case starts on an empty grid.
    std::fill(std::begin(levelmap), std::end(levelmap), uint8_t(0));
    std::fill(std::begin(levelliquid), std::end(levelliquid), uint8_t(0));
    g2::gfx::set_client_size(1024, 768);
    compute_view_scale();
    zoom = 4.0f;
    airoll = 9999;  // no drips, bubbles or smoke unless a test asks for them
    probe::fps = 50;
    create_particles3d();
    landscape_starts.fill(-1000000);  // no zones: every column is zone 0
  }
  void TearDown() override { probe::fps = -1; }
};

// A cell token: a block ("." empty, "#" earth 1, "G" ground 22, "B" sand brick 23, "T" torch,
// "C" chest, "I" ice 12), optionally followed by a liquid ("w" water or "l" lava and the step
// below full, 0 to 9); "w9" alone is one unit of water in an empty cell.
void put_token(int32_t x, int32_t y, const std::string& t) {
  size_t i = 0;
  uint8_t block = 0;
  switch (t[0]) {
    case '#': block = 1, ++i; break;
    case 'G': block = 22, ++i; break;
    case 'B': block = 23, ++i; break;
    case 'T': block = 200, ++i; break;
    case 'C': block = 128, ++i; break;
    case 'I': block = 12, ++i; break;
    case '.': ++i; break;
    default: break;
  }
  uint8_t liquid = 0;
  if (i < t.size()) liquid = uint8_t((t[i] == 'w' ? 150 : 160) + (t[i + 1] - '0'));
  put_map(x, y, block);
  put_liquid(x, y, liquid);
}

std::string token_at(int32_t x, int32_t y) {
  std::string t;
  switch (map_at(x, y)) {
    case 0: t = "."; break;
    case 1: t = "#"; break;
    case 22: t = "G"; break;
    case 23: t = "B"; break;
    case 200: t = "T"; break;
    case 128: t = "C"; break;
    case 12: t = "I"; break;
    default: t = "?" + std::to_string(map_at(x, y));
  }
  const uint8_t l = liquid_at(x, y);
  if (l) t += (l < 160 ? "w" : "l") + std::to_string(l < 160 ? l - 150 : l - 160);
  if (t.size() > 1 && t[0] == '.') t.erase(0, 1);
  return t;
}

// Rows top first; the first token of the bottom row sits at (CX - 1, CY).
void place(const std::vector<std::string>& rows) {
  for (size_t r = 0; r < rows.size(); ++r) {
    std::istringstream in(rows[r]);
    std::string t;
    for (int32_t c = 0; in >> t; ++c) put_token(CX - 1 + c, CY + int32_t(rows.size() - 1 - r), t);
  }
}

std::vector<std::string> read_back(const std::vector<std::string>& shape) {
  std::vector<std::string> out;
  for (size_t r = 0; r < shape.size(); ++r) {
    std::istringstream in(shape[r]);
    std::string t, line;
    for (int32_t c = 0; in >> t; ++c) {
      if (c) line += ' ';
      line += token_at(CX - 1 + c, CY + int32_t(shape.size() - 1 - r));
    }
    out.push_back(line);
  }
  return out;
}

struct FlowCase {
  const char* what;
  std::vector<std::string> before, after;
  int32_t smoke;
};

// One frame of the walk: right to left, top down, each cell flowing on what is there by now.
TEST_F(Effects, OneFrameOfFlow) {
  const FlowCase cases[] = {
      {"a cell does not give to one that holds more; the fuller one gives to it",
       {"# w8 w9 #", "# # # #"}, {"# w9 w8 #", "# # # #"}, 0},
      {"full water over lava: the lava cell sets to ice, both liquids go",
       {"# w0 #", "# l0 #", "# # #"}, {"# . #", "# I #", "# # #"}, 1},
      {"lava beside water on its right", {"# l0 w0 #", "# # # #"}, {"# I . #", "# # # #"}, 1},
      {"a torch cell lets water in", {". w9 .", "# T #", "# # #"}, {". . .", "# Tw9 #", "# # #"}, 0},
      {"a brick lets water in", {"# w9 #", "# B #", "# # #"}, {"# . #", "# Bw9 #", "# # #"}, 0},
      {"ground 1 stops it", {"# w9 #", "# # #"}, {"# w9 #", "# # #"}, 0},
      {"ground 22 stops it", {"# w9 #", "# G #"}, {"# w9 #", "# G #"}, 0},
      {"a right move waits for the next frame", {"# w9 . . #", "# # # # #"},
       {"# . w9 . #", "# # # # #"}, 0},
      {"a unit falls onto part-filled water whatever its level", {"# w9 #", "# w1 #", "# # #"},
       {"# . #", "# w0 #", "# # #"}, 0},
      {"lava spreads the same way", {"# l9 . #", "# # # #"}, {"# . l9 #", "# # # #"}, 0},
      {"a unit of water over part-filled lava sets it to ice", {"# w9 #", "# l5 #", "# # #"},
       {"# . #", "# I #", "# # #"}, 1},
  };
  for (const FlowCase& c : cases) {
    SetUp();
    place(c.before);
    render_leveleffects(float(CX), float(CY));
    EXPECT_EQ(read_back(c.after), c.after) << c.what;
    EXPECT_EQ(probe::made[probe::smoke], c.smoke) << c.what;
  }
}

// Met again in each column it enters, a unit moving left crosses the whole window in one frame.
TEST_F(Effects, OneUnitRunsLeftThroughTheVisibleRowInOneFrame) {
  for (int32_t x = 80; x <= 110; ++x) put_map(x, CY, 1);
  put_liquid(CX + 2, CY + 1, 159);
  render_leveleffects(float(CX), float(CY));
  for (int32_t x = 85; x <= 110; ++x) EXPECT_EQ(liquid_at(x, CY + 1), 0) << x;
  EXPECT_EQ(liquid_at(84, CY + 1), 159);  // just left of the window: it waits there
}

TEST_F(Effects, OneUnitFallsThroughTheVisibleColumnInOneFrame) {
  put_liquid(CX, 112, 159);  // the top visible row
  put_map(CX, 87, 1);        // ground just below the bottom one
  put_map(CX - 1, 88, 1);
  put_map(CX + 1, 88, 1);
  render_leveleffects(float(CX), float(CY));
  for (int32_t y = 89; y <= 112; ++y) EXPECT_EQ(liquid_at(CX, y), 0) << y;
  EXPECT_EQ(liquid_at(CX, 88), 159);
}

TEST_F(Effects, TheGridEdgeHoldsTheLiquid) {
  // Corners boxed in by the grid and one ground cell: nowhere to go.
  put_liquid(0, 0, 150);
  put_map(1, 0, 1);
  put_map(0, 1, 1);
  render_leveleffects(5, 5);
  EXPECT_EQ(liquid_at(0, 0), 150);
  const int32_t R = LEVEL_COLS - 1;
  put_liquid(R, 0, 155);
  put_map(R - 1, 0, 1);
  render_leveleffects(float(R - 5), 5);
  EXPECT_EQ(liquid_at(R, 0), 155);
  // At the left edge a sideways unit goes right only.
  put_liquid(0, 10, 159);
  put_map(0, 9, 1);
  put_map(1, 9, 1);
  render_leveleffects(5, 12);
  EXPECT_EQ(liquid_at(0, 10), 0);
  EXPECT_EQ(liquid_at(1, 10), 159);
}

TEST_F(Effects, AFloodedChestUnderLavaKeepsItsBlockAndItsItems) {
  place({"# l0 #", "# Cw0 #", "# # #"});
  const int32_t k = add_container(CX, CY + 1, 128, true);
  ASSERT_GE(k, 0);
  containers[size_t(k)].slots[3] = {1005, 7};
  render_leveleffects(float(CX), float(CY));
  EXPECT_EQ(map_at(CX, CY + 1), 128);
  EXPECT_EQ(liquid_at(CX, CY + 1), 0);
  EXPECT_EQ(liquid_at(CX, CY + 2), 0);
  EXPECT_EQ(probe::made[probe::smoke], 1);  // the steam still rises
  EXPECT_EQ(containers[size_t(k)].x, CX);
  EXPECT_EQ(containers[size_t(k)].y, CY + 1);
  EXPECT_EQ(containers[size_t(k)].slots[3].count, 7);
}

// Drips fall from a liquid over open air, and only when the roll allows; the unit that falls
// below lands on ground and drips no more.
TEST_F(Effects, DripsByKindAndRoll) {
  struct Case {
    int32_t roll;
    const char* cell;
    int32_t drops, glows, debris;
  } cases[] = {
      {179, "w0", 1, 1, 0},
      {179, "l0", 2, 0, 1},
      {180, "w0", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    airoll = c.roll;
    place({std::string("# ") + c.cell + " #", "# . #", "# # #"});
    leveleffects_walk(float(CX), float(CY));
    EXPECT_EQ(probe::made[probe::drop], c.drops) << c.roll << " " << c.cell;
    EXPECT_EQ(probe::made[probe::glow], c.glows) << c.roll << " " << c.cell;
    EXPECT_EQ(probe::made[probe::debris], c.debris) << c.roll << " " << c.cell;
  }
}

TEST_F(Effects, GrassGrowsByZone) {
  landscape_starts[1] = 2000;  // desert from 2001
  landscape_starts[2] = 4000;  // zone 3 from 4001
  struct Case {
    int32_t x, y;
    std::vector<int32_t> textures;  // the tufts placed, in order
  } cases[] = {
      {5000, 100, {2}},     // zone 0, x mod 5 = 0
      {5001, 100, {1, 1}},  // zone 0, odd: two tufts
      {5002, 100, {0, 0}},  // zone 0, even
      {5004, 101, {}},      // zone 0, j = 4 + 1 = 5
      {4005, 100, {5}},     // zone 3, x mod 5 = 0
      {4001, 100, {3}},     // zone 3, odd
      {4002, 100, {4}},
      {4004, 100, {}},      // zone 3, j = 4
      {2001, 100, {}},      // desert: no grass on grass
  };
  for (const Case& c : cases) {
    SetUp();
    landscape_starts[1] = 2000;
    landscape_starts[2] = 4000;
    levelheight[c.x] = c.y;
    put_map(c.x, c.y, 15);
    leveleffects_walk(float(c.x), float(c.y));
    std::vector<int32_t> got;
    for (const GrassTuft& t : grass_tufts) got.push_back(t.tex);
    EXPECT_EQ(got, c.textures) << c.x;
  }
  // Deep below the surface no grass grows, even on grass blocks.
  SetUp();
  levelheight[5000] = 200;
  put_map(5000, 194, 16);
  leveleffects_walk(5000, 194);
  EXPECT_TRUE(grass_tufts.empty());
}

TEST_F(Effects, TheTargetsAreMadeOnceAtTheWindowSize) {
  create_render_targets();
  ASSERT_NE(rt_texture1, nullptr);
  ASSERT_NE(rt_texture2, nullptr);
  ASSERT_NE(rt_depth, nullptr);
  EXPECT_NE(rt_texture1, rt_texture2);
  EXPECT_EQ(rt_texture1->name, "RT");
  EXPECT_EQ(rt_texture2->width, 1024);
  EXPECT_EQ(rt_texture2->height, 768);
  EXPECT_EQ(rt_depth->name, "RTDS");
  g2::Texture2D* first = rt_texture1;
  create_render_targets();
  EXPECT_EQ(rt_texture1, first);
}

}  // namespace
}  // namespace vdx
