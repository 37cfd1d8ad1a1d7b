// The free-space tests, the cell queries and the ground height on small fixtures.
#include <gtest/gtest.h>

#include "actors/combat.h"
#include "world/blocks.h"
#include "world/celltests.h"
#include "world_fixture.h"

namespace vdx {
namespace {

using test::Patch;
using test::set_back;
using test::set_map;

// Rows grow upwards, so the cell below this one is Y - 1.
constexpr int32_t X = 200, Y = 1000;  // the fixture cell

// The first five fields are the situation, the last five the expected answers of check_leer,
// check_leerspeziellboden, check_leerwasser, check_empty and check_leermitboden in that order.
// Only the first two of these tests take richt and status.
struct FreeCase {
  uint8_t cell;
  uint8_t below;
  bool arena;
  TRicht richt;
  TStatus status;
  bool leer, spez, wasser, empty, mitboden;
};

// One row per situation; each column is what that test answers for the fixture cell.
const FreeCase kFree[] = {
    // cell, below, arena, richt, status,      leer,  spez,  wasser, empty, mitboden
    {0, 0, false, TRicht::keine, TStatus::Gehen,                 true,  true,  true,  true,  false},
    {0, 5, false, TRicht::keine, TStatus::Gehen,                 true,  true,  true,  true,  true},
    {0, 69, false, TRicht::keine, TStatus::Gehen,                true,  true,  true,  true,  true},
    {0, 70, false, TRicht::keine, TStatus::Gehen,                true,  true,  true,  true,  false},
    {5, 0, false, TRicht::keine, TStatus::Gehen,                 false, false, false, false, false},
    {69, 0, false, TRicht::keine, TStatus::Gehen,                false, false, false, true,  false},
    {70, 0, false, TRicht::keine, TStatus::Gehen,                true,  true,  true,  true,  false},
    {80, 0, false, TRicht::keine, TStatus::Gehen,                false, false, false, true,  false},
    {83, 0, false, TRicht::keine, TStatus::Gehen,                false, false, false, true,  false},
    {84, 0, false, TRicht::keine, TStatus::Gehen,                true,  true,  true,  true,  false},
    {85, 0, false, TRicht::keine, TStatus::Gehen,                false, false, false, true,  false},
    {89, 0, false, TRicht::keine, TStatus::Gehen,                false, false, false, true,  false},
    {90, 0, false, TRicht::keine, TStatus::Gehen,                true,  true,  true,  true,  false},
    {104, 0, false, TRicht::keine, TStatus::Gehen,               false, false, false, true,  false},
    {210, 0, false, TRicht::keine, TStatus::Gehen,               true,  true,  true,  true,  false},
    // Removable wall: only check_leer refuses it.
    {247, 0, false, TRicht::links, TStatus::Gehen,               false, true,  true,  true,  false},
    {247, 0, false, TRicht::rechts, TStatus::springen,           false, true,  true,  true,  false},
    // Stairs: passable in their own direction for check_leer only.
    {30, 0, false, TRicht::links, TStatus::Gehen,                true,  false, false, true,  false},
    {30, 0, false, TRicht::rechts, TStatus::Gehen,               false, false, false, true,  false},
    {30, 0, false, TRicht::oben, TStatus::Gehen,                 false, false, false, true,  false},
    {30, 0, false, TRicht::keine, TStatus::Gehen,                false, false, false, true,  false},
    {34, 0, false, TRicht::links, TStatus::Gehen,                true,  false, false, true,  false},
    {35, 0, false, TRicht::rechts, TStatus::Gehen,               true,  false, false, true,  false},
    {35, 0, false, TRicht::links, TStatus::Gehen,                false, false, false, true,  false},
    {39, 0, false, TRicht::rechts, TStatus::Gehen,               true,  false, false, true,  false},
    // One-way platform: free while jumping or heading down.
    {116, 0, false, TRicht::keine, TStatus::Gehen,               true,  false, true,  true,  false},
    {116, 0, false, TRicht::unten, TStatus::Gehen,               true,  true,  true,  true,  false},
    {116, 0, false, TRicht::keine, TStatus::springen,            true,  true,  true,  true,  false},
    // Water values in the front layer block only the water test.
    {150, 0, false, TRicht::keine, TStatus::Gehen,               true,  true,  false, true,  false},
    {159, 0, false, TRicht::keine, TStatus::Gehen,               true,  true,  false, true,  false},
    {160, 0, false, TRicht::keine, TStatus::Gehen,               true,  true,  true,  true,  false},
    // Above a closed door nothing may stand, except for the water test.
    {0, 104, false, TRicht::keine, TStatus::Gehen,               false, false, true,  true,  false},
    {0, 104, false, TRicht::keine, TStatus::springen,            false, false, true,  true,  false},
    {0, 210, false, TRicht::keine, TStatus::Gehen,               true,  true,  true,  true,  false},
    // Above an arena gate only during an arena fight.
    {0, 246, false, TRicht::keine, TStatus::Gehen,               true,  true,  true,  true,  false},
    {0, 246, true, TRicht::keine, TStatus::Gehen,                false, false, true,  true,  false},
    // Natural ground for the liquids ends at 22.
    {22, 0, false, TRicht::keine, TStatus::Gehen,                false, false, false, false, false},
    {23, 0, false, TRicht::keine, TStatus::Gehen,                false, false, false, true,  false},
    {17, 0, false, TRicht::keine, TStatus::Gehen,                false, false, false, false, false},
};

TEST(CellTests, FreeSpaceTable) {
  // Covers the cell, the one below it and a margin around both, so that neighbours do not depend
  // on what the level held before.
  Patch patch(X - 1, Y - 2, X + 1, Y + 2);
  for (const auto& c : kFree) {
    SCOPED_TRACE(testing::Message() << "cell " << int(c.cell) << " below " << int(c.below)
                                    << " arena " << c.arena << " richt " << int(c.richt)
                                    << " status " << int(c.status));
    // The rows share two cells and one global flag, so each row writes all three before it asks; a
    // value left from the row above would otherwise change the answers.
    set_map(X, Y, c.cell);
    set_map(X, Y - 1, c.below);
    arenafight = c.arena;
    EXPECT_EQ(check_leer(X, Y, c.status, c.richt), c.leer);
    EXPECT_EQ(check_leerspeziellboden(X, Y, c.status, c.richt), c.spez);
    EXPECT_EQ(check_leerwasser(X, Y), c.wasser);
    EXPECT_EQ(check_empty(X, Y), c.empty);
    EXPECT_EQ(check_leermitboden(X, Y), c.mitboden);
  }
  // The flag is global and the last rows of the table need not be the ones that clear it for other
  // tests.
  arenafight = false;
}

TEST(CellTests, OutsideTheGridIsFreeButHasNoGround) {
  // The grid has columns 0 to 14999 and rows 0 to 2999, so these points lie just past each side
  // and past two opposite corners, apart from the first coordinates' partners, which are valid.
  const int32_t outside[][2] = {{-1, 5}, {5, 3000}, {15000, 5}, {5, -1}, {-1, -1}, {15000, 3000}};
  for (const auto& p : outside) {
    SCOPED_TRACE(testing::Message() << p[0] << ", " << p[1]);
    EXPECT_TRUE(check_leer(p[0], p[1], TStatus::Gehen, TRicht::keine));
    EXPECT_TRUE(check_leerspeziellboden(p[0], p[1], TStatus::Gehen, TRicht::keine));
    EXPECT_TRUE(check_leerwasser(p[0], p[1]));
    EXPECT_TRUE(check_empty(p[0], p[1]));
    EXPECT_FALSE(check_leermitboden(p[0], p[1]));
    EXPECT_FALSE(is_interactivecell(p[0], p[1]));
    EXPECT_EQ(get_workableblock(p[0], p[1]), 0);
  }
}

// Columns 0 and 14999, rows 0 and 2999: the tests read only inside the grid there.
TEST(CellTests, EdgeCellsStayInsideTheGrid) {
  // Three corners of the grid are prepared: the bottom left, the top right and the bottom right.
  Patch left(0, 0, 1, 2);
  Patch right(14998, 2997, 14999, 2999);
  Patch bottom_right(14998, 0, 14999, 5);
  // Row 0 has nothing below it: no door rule, no ground.
  set_map(0, 0, 0);
  // If columns lie one after another in memory, 3000 cells each, then the cell under (14999, 0)
  // has index 14999 * 3000 - 1 = 44996999, which is also 14998 * 3000 + 2999. An unguarded look
  // below row 0 would find this door and refuse the cell.
  set_map(14998, 2999, 104);  // a door at the top of the neighbour column...
  EXPECT_TRUE(check_leer(14999, 0, TStatus::Gehen, TRicht::keine));  // ...is not under row 0 of the next
  EXPECT_FALSE(check_leermitboden(0, 0));
  EXPECT_FALSE(check_leermitboden(14999, 0));
  // One solid cell in the lowest row does two things: it is the ground for row 1 and is itself no
  // longer free.
  set_map(0, 0, 5);
  EXPECT_TRUE(check_leermitboden(0, 1));
  EXPECT_FALSE(check_leer(0, 0, TStatus::Gehen, TRicht::keine));
  // The highest row can still have ground, here from row 2998.
  set_map(14999, 2998, 5);
  EXPECT_TRUE(check_leermitboden(14999, 2999));
  // The door fills its own cell, yet row 3000 right above it stays free: a position outside the
  // grid is free even where the door rule would refuse one inside.
  set_map(14999, 2999, 104);
  EXPECT_FALSE(check_leer(14999, 2999, TStatus::Gehen, TRicht::keine));
  EXPECT_TRUE(check_leer(14999, 3000, TStatus::Gehen, TRicht::keine));
  // The scan would start at row 3003, past the grid. The door in row 2999 counts as ground, giving
  // 2999 + 1; had it been passed over, the block at 2998 would have given 2999.
  EXPECT_EQ(get_groundheight(14999, 2999), 3000);  // the top cell itself is the ground
  set_map(14999, 0, 5);
  EXPECT_EQ(get_groundheight(14999, 1), 1);
  // Reading outside the grid gives 0, the value of an empty cell.
  EXPECT_EQ(map_at(-1, 0), 0);
  EXPECT_EQ(map_at(15000, 2999), 0);
}

// Interactivity can come from either layer, front values 170 to 189 or back values 220 to 239.
// Workability looks at the front value and returns it unchanged, or 0 when the block can't be
// worked.
TEST(CellTests, InteractiveAndWorkable) {
  Patch patch(X, Y, X, Y);
  struct Row {
    uint8_t map, back;
    bool interactive;
    int32_t workable;
  };
  // Most rows sit in pairs at the limits of a range, such as 169 and 170, or 39 and 40. The last
  // row sets both layers: back 226 makes the cell interactive while front 5 is still reported as
  // workable, so neither answer hides the other.
  const Row rows[] = {
      {0, 0, false, 0},       {169, 0, false, 0},     {170, 0, true, 0},
      {189, 0, true, 0},      {190, 0, false, 0},     {191, 0, false, 191},
      {0, 219, false, 0},     {0, 220, true, 0},      {0, 239, true, 0},
      {0, 240, false, 0},     {1, 0, false, 1},       {16, 0, false, 16},
      {17, 0, false, 0},      {18, 0, false, 18},     {39, 0, false, 39},
      {40, 0, false, 0},      {50, 0, false, 0},      {51, 0, false, 51},
      {59, 0, false, 59},     {60, 0, false, 0},      {70, 0, false, 70},
      {89, 0, false, 89},     {90, 0, false, 0},      {5, 226, true, 5},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << "map " << int(r.map) << " back " << int(r.back));
    set_map(X, Y, r.map);
    set_back(X, Y, r.back);
    EXPECT_EQ(is_interactivecell(X, Y), r.interactive);
    EXPECT_EQ(get_workableblock(X, Y), r.workable);
  }
}

// The result is the row on top of the first ground met, not the ground's own row. From Y = 1000
// the scan starts at 1004, so a block there gives 1005, and one at 993 gives 994.
TEST(CellTests, GroundHeightScansDownFromFourAbove) {
  // Reaches down to row 0 because the case without ground scans the whole column; a block left
  // anywhere below would stop it early.
  Patch patch(X, 0, X, Y + 10);
  set_map(X, Y + 4, 5);
  EXPECT_EQ(get_groundheight(X, Y), Y + 5);
  set_map(X, Y + 4, 0);
  set_map(X, Y - 7, 1);
  EXPECT_EQ(get_groundheight(X, Y), Y - 6);
  set_map(X, Y + 5, 5);  // above the scan's start: not seen
  EXPECT_EQ(get_groundheight(X, Y), Y - 6);
  set_map(X, Y - 7, 0);
  EXPECT_EQ(get_groundheight(X, Y), 1);  // no ground at all: the scan stops at row 0
  // Ground in row 0 gives the same 1 as an empty column, so callers can't tell the two apart by
  // the result.
  set_map(X, 0, 17);
  EXPECT_EQ(get_groundheight(X, Y), 1);
}

// A half goes to the even neighbour: 9.5 and 10.5 both become column 10, while 11.5 becomes 12.
// Rounding halves up would turn 10.5 into 11 and read 2 instead of 1.
TEST(CellTests, PositionsRoundHalvesToEven) {
  Patch patch(9, 0, 13, 2);
  // Three different values in neighbouring columns let the value read back show which column was
  // chosen.
  set_map(10, 0, 1);
  set_map(11, 0, 2);
  set_map(12, 0, 3);
  const struct {
    float x;
    uint8_t v;
  } rows[] = {{10.5f, 1}, {11.5f, 3}, {10.49f, 1}, {10.51f, 2}, {11.0f, 2}, {9.5f, 1}};
  for (const auto& r : rows) EXPECT_EQ(map_at_pos(r.x, 0.5f), r.v) << r.x;  // y 0.5 -> row 0
  EXPECT_EQ(map_at_pos(12.0f, 1.5f), 0);  // 1.5 -> row 2
}

// Walks through all 256 values a cell byte can hold and checks how the block sets relate, then
// pins single values at which the rules change.
TEST(BlockSets, RangesOfTheRules) {
  for (int v = 0; v < 256; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(is_stair(v), is_left_stair(v) || is_right_stair(v));
    // Holds in one direction only: a blocking value is at most 89 or is 104, but not every value
    // up to 89 blocks, as 84 below shows.
    if (is_blocking(v)) {
      EXPECT_TRUE(v <= 89 || v == 104);
    }
    // This limit is what check_leermitboden shows in the table above, where 69 below the cell
    // counts as ground and 70 does not.
    EXPECT_EQ(is_standing_ground(v), v >= 1 && v <= 69);
    EXPECT_EQ(is_climbable(v), v >= 1 && v <= 29);
    // 17 can't be worked although its neighbours 16 and 18 can, so a plain range from 1 to 39
    // would be wrong.
    if (is_workable(v)) {
      EXPECT_NE(v, 17);
    }
  }
  EXPECT_FALSE(is_blocking(84));
  EXPECT_TRUE(is_blocking(104));
  EXPECT_FALSE(is_blocking(210));
  // The second argument says whether an arena fight is on. It matters for 246, which blocks the
  // cell above only during one, while 104 blocks it even without.
  EXPECT_TRUE(blocks_above(104, false));
  EXPECT_FALSE(blocks_above(246, false));
  EXPECT_TRUE(blocks_above(246, true));
  // 118 and 209 belong to the set but 119 does not, so it is no single unbroken range.
  EXPECT_TRUE(is_light_block(118) && is_light_block(209) && !is_light_block(119));
}

}  // namespace
}  // namespace vdx
