/*
 * Checks how get_mesh turns a cell value and its position into one of the shared mesh slots, and
 * which pictures it puts on the mesh it returns. The mesh tables are filled with separate
 * instances before each test, so comparing pointers tells exactly which slot was chosen. Fixed
 * examples cover the value ranges, a sweep looks for pointers outside the tables, and the last
 * tests follow unique items to their base item and textures to the neighbouring cells.
 */
#include <gtest/gtest.h>

#include <set>

#include "character/unique.h"
#include "shell/errorlog.h"
#include "shell/settings.h"
#include "view_fixture.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/meshes.h"

namespace vdx {
namespace {

class Meshes : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_level_tables();
    cfg_shader = true;
  }
  void TearDown() override { reset_level_tables(); }
  // Built before SetUp and destroyed after TearDown, so the mesh and texture pointers stay valid
  // through both.
  test::FakeTables tables_;
};

TEST_F(Meshes, EachIdRangeTakesItsSlot) {
  // The list is built inside the test because its wanted pointers are copied out of the mesh
  // tables, which are filled only once the fixture exists. Position matters for some ids: 2001
  // gives player_meshes[1] at column 0 but player_meshes[34] at column 3. Bullet ids land 3002
  // lower, so 3004 is slot 2 and 3019 is slot 17.
  const struct {
    int32_t v, x, y;
    G2MeshInst* want;
  } cases[] = {
      {3004, 5, 5, bullet_meshes[2]},    {3019, 5, 5, bullet_meshes[17]},
      {3002, 5, 5, bullet_meshes[0]},    {3000, 5, 5, magic_mesh},
      {2700, 5, 5, player_meshes[13]},   {2605, 5, 5, player_meshes[31]},
      {2607, 5, 5, player_meshes[32]},   {2610, 5, 5, player_meshes[33]},
      {2613, 5, 5, player_meshes[42]},   {2650, 5, 5, player_meshes[30]},
      {2850, 5, 5, player_meshes[6]},    {2560, 5, 5, player_meshes[43]},
      {2520, 5, 5, player_meshes[40]},   {1200, 5, 5, player_meshes[5]},
      {2100, 5, 5, player_meshes[17]},   {2200, 5, 5, player_meshes[18]},
      {2001, 0, 0, player_meshes[1]},    {2001, 3, 0, player_meshes[34]},
      {2011, 0, 0, player_meshes[2]},    {2011, 3, 0, player_meshes[35]},
      {2025, 3, 0, player_meshes[3]},    {2031, 0, 0, player_meshes[14]},
      {2031, 3, 0, player_meshes[4]},    {2036, 0, 0, player_meshes[15]},
      {2036, 3, 0, player_meshes[58]},   {2055, 3, 0, player_meshes[7]},
      {2040, 3, 0, player_meshes[5]},    {1160, 3, 0, player_meshes[36]},
      {1130, 3, 0, item_meshes[40]},     {1104, 3, 0, item_meshes[25]},
      {1110, 3, 0, item_meshes[24]},     {1026, 3, 0, item_meshes[23]},
      {1023, 3, 0, item_meshes[22]},     {1010, 3, 0, item_meshes[10]},
      {248, 3, 0, item_meshes[30]},      {145, 3, 0, object_meshes[55]},
      {133, 3, 0, object_meshes[60]},    {72, 3, 0, object_meshes[72]},
      {0, 0, 0, block_meshes[2]},        {3, 7, 0, block_meshes[2]},
      {3, 1, 0, block_meshes[3]},        {15, 3, 0, block_meshes[10]},
      {28, 3, 0, block_meshes[5]},       {29, 3, 0, block_meshes[29]},
      {23, 3, 0, block_meshes[11]},      {31, 3, 0, block_meshes[22]},
      {36, 3, 0, block_meshes[22]},      {40, 3, 0, block_meshes[12]},
      {85, 3, 0, object_meshes[85]},     {45, 3, 0, block_meshes[13]},
      {190, 3, 0, block_meshes[17]},     {191, 3, 0, block_meshes[20]},
      {113, 3, 0, object_meshes[33]},    {120, 3, 0, object_meshes[40]},
      {125, 3, 0, object_meshes[84]},    {95, 3, 0, object_meshes[47]},
      {104, 3, 0, object_meshes[24]},    {210, 3, 0, object_meshes[24]},
      {119, 3, 0, object_meshes[38]},    {155, 3, 0, block_meshes[0]},
      {165, 3, 0, block_meshes[0]},      {52, 3, 0, object_meshes[90]},
      {57, 3, 0, object_meshes[91]},     {175, 3, 0, plant_meshes[5]},
      {201, 3, 0, object_meshes[1]},     {203, 3, 0, object_meshes[51]},
      {205, 3, 0, object_meshes[0]},     {225, 3, 0, block_meshes[11]},
      {240, 3, 0, item_meshes[2]},       {243, 3, 0, block_meshes[1]},
      {235, 3, 0, object_meshes[69]},    {260, 3, 0, object_meshes[94]},
      {226, 3, 0, object_meshes[4]},     {228, 3, 0, object_meshes[53]},
      {221, 3, 0, object_meshes[4]},     {66, 3, 0, block_meshes[1]},
      {68, 3, 0, block_meshes[1]},       {62, 3, 0, block_meshes[1]},
      {215, 3, 0, block_meshes[1]},
  };
  for (const auto& c : cases) EXPECT_EQ(get_mesh(c.v, c.x, c.y), c.want) << c.v;
}

TEST_F(Meshes, IdsPastEveryTableAnswerNil) {
  // These values are negative or fall in gaps between the ranges. By the bullet subtraction 3025
  // would be slot 23, but the answer must be nullptr.
  for (int32_t v : {-1, -4000, 266, 999, 1050, 1999, 3025, 3500}) {
    EXPECT_EQ(get_mesh(v, 3, 0), nullptr) << v;
  }
  EXPECT_NE(last_logged.find("Mesh nil in get_mesh:"), std::string::npos);
  // Every id up to the unique range lands in a table slot or on nil, never beside a table.
  std::set<G2MeshInst*> known;
  for (auto* m : block_meshes) known.insert(m);
  for (auto* m : object_meshes) known.insert(m);
  for (auto* m : item_meshes) known.insert(m);
  for (auto* m : plant_meshes) known.insert(m);
  for (auto* m : player_meshes) known.insert(m);
  for (auto* m : bullet_meshes) known.insert(m);
  known.insert(magic_mesh);
  // The sweep runs on past 4000, so it also takes in ids that go through uniqueitems. A nullptr is
  // a valid answer here; other pointers must be among those collected above.
  for (int32_t v = -10; v < 5100; ++v) {
    G2MeshInst* m = get_mesh(v, 0, 0);
    if (m) {
      EXPECT_TRUE(known.count(m)) << v;
    }
  }
}

TEST_F(Meshes, UniqueItemsShowTheirBaseItem) {
  // Id 4007 reads entry 7, as 4007 - 4000 = 7, and is then treated like id 2031, including its
  // choice by column: slot 14 at column 0, slot 4 further right.
  uniqueitems[7].base_id = 2031;
  EXPECT_EQ(get_mesh(4007, 0, 0), player_meshes[14]);
  EXPECT_EQ(get_mesh(4007, 2, 0), player_meshes[4]);
  // Emptied again so that the entry does not reach later tests in the same process.
  uniqueitems[7] = {};
}

TEST_F(Meshes, TexturesFollowTheValueAndTheCell) {
  G2MeshInst* m = get_mesh(5, 3, 0);
  // The fake mesh starts with a texture that is in no table, so block_textures[4] can only have
  // come from get_mesh.
  EXPECT_EQ(m->materials[0].diffuse, block_textures[4]);
  m = get_mesh(22, 3, 0);
  EXPECT_EQ(m->materials[0].specular, tex_specularmetal);
  // Stairs beside stone take the stone picture; at column 0 the missing left cell is no stone.
  levelheight[3] = 3000;
  landscape_starts.fill(20000);  // no zone near the first columns
  ASSERT_EQ(get_landscape(3), 0);
  levelmap[cell_index(4, 10)] = 5;
  // Cell (4, 10) is the right-hand neighbour of column 3, so its value 5 gives the stairs the same
  // picture as block 5 itself. From column 0 neither side is stone, and they get slot 61.
  EXPECT_EQ(get_mesh(30, 3, 10)->materials[0].diffuse, block_textures[4]);
  EXPECT_EQ(get_mesh(30, 0, 10)->materials[0].diffuse, block_textures[61]);
  // One liquid frame goes on every liquid mesh.
  get_mesh(155, 3, 0);
  EXPECT_EQ(block_meshes[14]->materials[0].diffuse, block_meshes[0]->materials[0].diffuse);
}

}  // namespace
}  // namespace vdx
