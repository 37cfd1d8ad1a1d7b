// The free-area test of placing: the ground test of standing things and the box test against
// magma around the cell.
#include <gtest/gtest.h>

#include <string>

#include "actors/freearea.h"
#include "actors/monsters.h"
#include "support/box_meshes.h"
#include "monster_fixture.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"

namespace vdx::testing {
namespace {

class FreeArea : public Monsters {
 protected:
  static G2MeshInst* cube() {
    static G2MeshInst* m = box_mesh({-4, -4, -4}, {4, 4, 4});
    return m;
  }
  void SetUp() override {
    Monsters::SetUp();
    // Every block is one cell's cube at the block scale of 0.125.
    for (auto& m : block_meshes) m = cube();
    last_logged.clear();
  }
  void TearDown() override {
    block_meshes.fill(nullptr);
    Monsters::TearDown();
  }
};

TEST_F(FreeArea, GroundAndMagmaAroundTheCell) {
  struct Case {
    const char* what;
    int32_t value;
    float x, y;        // on the floor of row 99 the cell (110, 100) stands on ground
    int32_t mx, my;    // a magma cell relative to the cell, or {0, 9} none
    bool free;
  } cases[] = {
      {"a block, nothing around", 5, 110, 100, 0, 9, true},
      {"a chest on the floor", 112, 110, 100, 0, 9, true},
      {"a chest in the air", 112, 110, 103, 0, 9, false},
      {"a chest in the air beside magma", 112, 110, 103, 1, 0, false},
      {"a ladder in the air", 116, 110, 103, 0, 9, true},
      {"a closed door in the air", 104, 110, 103, 0, 9, false},
      {"an open door on the floor", 210, 110, 100, 0, 9, true},
      {"a block beside magma", 5, 110, 100, 1, 0, false},
      {"a block under magma", 5, 110, 100, 0, 1, false},
      {"magma two rows up does not reach down", 5, 110, 100, 0, 2, true},
      {"magma two columns away", 5, 110, 100, 2, 0, true},
      {"magma below is not looked at", 5, 110, 102, 0, -1, true},
      {"a door and magma beside it", 104, 110, 100, -1, 1, true},
      {"a door and magma above it", 104, 110, 100, 0, 1, false},
      {"a creature beside magma", 106, 110, 100, -1, 0, false},
      {"a creature on a half cell rounds to even", 106, 110.5f, 100, -1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t cx = round_even32(c.x), cy = round_even32(c.y);
    if (c.my != 9) put_map(cx + c.mx, cy + c.my, 65);
    EXPECT_EQ(check_areafree(c.value, c.x, c.y, 0), c.free);
    if (c.my != 9) put_map(cx + c.mx, cy + c.my, 0);
  }
  EXPECT_EQ(last_logged, "") << "nothing to log";
}

TEST_F(FreeArea, AFilledCellIsBoxedAsItIs) {
  // The cell's own content is compared, even magma itself.
  put_map(110, 100, 65);
  EXPECT_FALSE(check_areafree(5, 110, 100, 0));
  put_map(110, 100, 0);
}

TEST_F(FreeArea, WithoutTheCellsMeshTheAreaIsFree) {
  put_map(111, 100, 65);
  block_meshes.fill(nullptr);
  EXPECT_TRUE(check_areafree(5, 110, 100, 0));
  EXPECT_EQ(last_logged, "Mesh is null for value: 0");
  // The ground test comes before any mesh.
  last_logged.clear();
  EXPECT_FALSE(check_areafree(112, 110, 104, 0));
  EXPECT_EQ(last_logged, "");
  put_map(111, 100, 0);
}

TEST_F(FreeArea, TheEdgesOfTheGridHoldNothing) {
  for (float x : {0.0f, 14999.0f})
    for (float y : {1.0f, 2998.0f, 2999.0f}) {
      EXPECT_TRUE(check_areafree(5, x, y, 0)) << x << "," << y;
    }
}

TEST_F(FreeArea, ACreatureMovesAsideUntilItsSpotIsFree) {
  for (int32_t y = 100; y <= 102; ++y) put_map(111, y, 65);
  MeshMonster* m = make(110, 100, 2, false, false);
  ASSERT_NE(m, nullptr);
  // Away from the player, past the column beside the magma.
  EXPECT_FLOAT_EQ(m->x, 113);
  EXPECT_FLOAT_EQ(m->y, 100);
  for (int32_t y = 100; y <= 102; ++y) put_map(111, y, 0);
}

}  // namespace
}  // namespace vdx::testing
