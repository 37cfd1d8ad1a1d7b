// Gravity of the block layer: one call moves at most one row, by the class of the block.
#include <gtest/gtest.h>

#include <vector>

#include "buildings_fixture.h"
#include "story/tutorial.h"
#include "world/arcade.h"
#include "world/containers.h"
#include "world/falling.h"
#include "world/mouseaction.h"
#include "world/particles.h"

namespace vdx::test {
namespace {

// Far enough from the grid's edges that every offset used below stays inside it.
constexpr int32_t X = 500, Y = 300;

struct Put {
  int32_t dx, dy;
  uint8_t v;
};

struct FallCase {
  const char* what;
  std::vector<Put> before;  // around (X, Y); the cell (X, Y) itself is called
  std::vector<Put> after;   // cells checked afterwards
};

void fill(const std::vector<Put>& cells) {
  for (const Put& p : cells) levelmap[cell_index(X + p.dx, Y + p.dy)] = p.v;
}

TEST(Falling, RulesByClass) {
  // Rows count upwards, so dy -1 is the cell below. Cells not listed are empty after the reset. A
  // table rests on two cells, its own column and the next: ground under (1, -1) alone holds it.
  const FallCase cases[] = {
      {"stair over nothing vanishes", {{0, 0, 31}}, {{0, 0, 0}, {0, -1, 0}}},
      {"stair on ground stays", {{0, 0, 31}, {0, -1, 1}}, {{0, 0, 31}}},
      {"sand falls one row", {{0, 0, 11}, {0, 1, 11}}, {{0, 0, 0}, {0, -1, 11}, {0, 1, 11}}},
      {"plant falls", {{0, 0, 175}}, {{0, 0, 0}, {0, -1, 175}}},
      {"table over a one-cell hole stays", {{0, 0, 100}, {1, -1, 5}}, {{0, 0, 100}, {0, -1, 0}}},
      {"table over a two-cell hole drops", {{0, 0, 100}}, {{0, 0, 0}, {0, -1, 100}}},
      {"arrow trap beside ground hangs", {{0, 0, 84}, {-1, 0, 1}}, {{0, 0, 84}}},
      {"arrow trap beside a stair hangs", {{0, 0, 84}, {1, 0, 35}}, {{0, 0, 84}}},
      {"arrow trap with nothing solid falls", {{0, 0, 84}, {1, 0, 200}}, {{0, 0, 0}, {0, -1, 84}}},
      {"arrow trap on ground stays", {{0, 0, 84}, {0, -1, 5}}, {{0, 0, 84}}},
      {"door falls", {{0, 0, 104}}, {{0, 0, 0}, {0, -1, 104}}},
      {"portal falls", {{0, 0, 119}}, {{0, 0, 0}, {0, -1, 119}}},
      {"stone never moves", {{0, 0, 5}}, {{0, 0, 5}, {0, -1, 0}}},
      {"torch never moves", {{0, 0, 200}}, {{0, 0, 200}}},
  };
  for (const FallCase& c : cases) {
    // Each case needs an empty grid, or blocks left by the one before could support this one.
    reset_all();
    fill(c.before);
    calc_levelcell(X, Y);
    for (const Put& p : c.after)
      EXPECT_EQ(levelmap[cell_index(X + p.dx, Y + p.dy)], p.v) << c.what << " at " << p.dx << "," << p.dy;
  }
}

TEST(Falling, SandThrowsDustAndRowZeroHolds) {
  reset_all();
  levelmap[cell_index(X, Y)] = 11;
  // Created after the reset and before the fall, so the list holds only the dust of this one call.
  create_particles3d();
  probe::fps = 50;
  calc_levelcell(X, Y);
  ASSERT_EQ(particles3d->count(), 8u);
  for (const auto& p : particles3d->items()) {
    const auto& b = static_cast<const TParticle&>(*p);
    // Without the drift flag a sixth of the 1000 to 1499 ms asked for.
    EXPECT_GE(b.LifeLength, 166u);
    // Whole-number division gives the limits: 1000 / 6 = 166 and 1499 / 6 = 249.
    EXPECT_LE(b.LifeLength, 249u);
    EXPECT_FLOAT_EQ(b.m_Z, 1.0f);  // placed exactly
    // The alpha blend its colour calls for.
    EXPECT_EQ(b.blend[0], 5);
    EXPECT_EQ(b.blend[3], 6);
  }
  // Row 0 has no row below it. Even a stair, which vanishes over an empty cell, stays here, and
  // sand does not fall out of the grid.
  levelmap[cell_index(X, 0)] = 31;
  levelmap[cell_index(X + 1, 0)] = 11;
  calc_levelcell(X, 0);
  calc_levelcell(X + 1, 0);
  EXPECT_EQ(levelmap[cell_index(X, 0)], 31);
  EXPECT_EQ(levelmap[cell_index(X + 1, 0)], 11);
  calc_levelcell(-1, 5);  // outside the grid: nothing
  calc_levelcell(LEVEL_COLS, 5);
}

TEST(Falling, ContainersKeepTheirContents) {
  for (uint8_t kind : {uint8_t{112}, uint8_t{128}, uint8_t{106}, uint8_t{108}}) {
    reset_all();
    levelmap[cell_index(X, Y)] = kind;
    const int32_t i = add_container(X, Y, kind, true);
    containers[static_cast<size_t>(i)].slots[0] = {1002, 40};
    // Three rows down, one call per row as the level walk does.
    for (int32_t y = Y; y > Y - 3; --y) calc_levelcell(X, y);
    // Three rows are more than opening forgives: it accepts a record one row above the block, so
    // one left behind at row 300 would not be found from row 297. The matching index proves that
    // the record fell along with its block.
    ASSERT_EQ(levelmap[cell_index(X, Y - 3)], kind);
    open_container(X, Y - 3);
    EXPECT_EQ(opened_container, i) << int(kind);
    EXPECT_FALSE(is_containerempty(X, Y - 3)) << int(kind);
  }
}

TEST(Falling, WorkBenchTakesItsMarkAlong) {
  reset_all();
  levelmap[cell_index(X, Y)] = 102;
  target_cell_x = X;
  target_cell_y = Y;
  // The mark lies on the bench's own cell, so both go from row 300 to 299.
  calc_levelcell(X, Y);
  EXPECT_EQ(target_cell_y, Y - 1);
  // With the mark seven columns away, the bench falls on to row 298 alone and the mark keeps row
  // 299. The column has to match, not just the row.
  target_cell_x = X + 7;
  calc_levelcell(X, Y - 1);
  EXPECT_EQ(levelmap[cell_index(X, Y - 2)], 102);
  EXPECT_EQ(target_cell_y, Y - 1);
}

}  // namespace
}  // namespace vdx::test
