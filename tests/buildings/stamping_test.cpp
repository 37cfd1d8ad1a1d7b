// Stamping blueprints: bounds, site clearing, name rules, hostile values, rectangles.
#include <gtest/gtest.h>

#include "actors/group.h"
#include "actors/monsters.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "buildings_fixture.h"
#include "shell/random.h"
#include "world/buildings.h"
#include "world/containers.h"

namespace vdx::test {
namespace {

// Each test describes a blueprint as column, row and block triples, stamps it with add_building
// and reads the level arrays back. add_building takes x and y by reference and overwrites them
// with the resulting place, so the tests keep them as variables and set them again before the next
// stamping.
class Stamping : public ::testing::Test {
 protected:
  void SetUp() override { reset_all(); }
  static uint8_t at(int32_t x, int32_t y) { return levelmap[cell_index(x, y)]; }
  static void fill_front(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t v) {
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) levelmap[cell_index(x, y)] = v;
  }
};

TEST_F(Stamping, OneCellClearsItsMarginAndReturnsItsPlace) {
  struct Case {
    const char* name;
    int32_t x0, x1;  // the cleared columns
  } cases[] = {{"house", 98, 102}, {"Shrine", 100, 100}, {"MERCHANT", 100, 100}};
  // The blueprint is a single cell, so every further cleared cell is margin: two columns on either
  // side for "house", none for the other two names, and one row above for all three.
  for (const Case& c : cases) {
    // Without a reset for each case the rectangle count would grow past 1 and building_rects[0]
    // would still describe the first case.
    reset_all();
    fill_front(95, 198, 105, 203, 5);
    set_blueprint({{0, 0, 20}});
    int32_t x = 100, y = 200;
    add_building(x, y, 2, c.name);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    ASSERT_EQ(building_rect_count, 1);
    EXPECT_EQ(building_rects[0].x1, 100);
    EXPECT_EQ(building_rects[0].x2, 100);
    EXPECT_EQ(building_rects[0].y1, 200);
    EXPECT_EQ(building_rects[0].y2, 200);
    for (int32_t col = 95; col <= 105; ++col)
      for (int32_t row = 198; row <= 203; ++row) {
        // The assignments go from weak to strong: 5 for untouched ground, 0 for the cleared block,
        // and 20 for the stamped cell, which lies inside the cleared block and so has to be
        // decided last.
        uint8_t want = 5;
        if (col >= c.x0 && col <= c.x1 && (row == 200 || row == 201)) want = 0;
        if (col == 100 && row == 200) want = 20;
        EXPECT_EQ(at(col, row), want) << c.name << " " << col << "," << row;
      }
  }
}

TEST_F(Stamping, ReturnsHalfTheHeightAndTheLayers) {
  set_blueprint({{0, 0, 20}, {3, 9, 21}}, {{1, 1, 14}});
  int32_t x = 1000, y = 500;
  add_building(x, y, 1, "box");
  // Both coordinates move by half the height. Rows 0 to 9 make ten rows, so 1000 becomes 1005 and
  // 500 becomes 505; half the width of four columns would have given 1002.
  EXPECT_EQ(x, 1005);
  EXPECT_EQ(y, 505);
  EXPECT_EQ(at(1000, 500), 20);
  EXPECT_EQ(at(1003, 509), 21);
  // The second list of set_blueprint goes to the back layer, at the same offsets from the place as
  // the front list.
  EXPECT_EQ(levelback[cell_index(1001, 501)], 14);
}

TEST_F(Stamping, HotelGatesAndPortals) {
  for (const char* name : {"Hotel", "Inn"}) {
    reset_all();
    set_blueprint({{0, 0, 20}, {2, 1, 246}, {4, 1, 118}, {8, 0, 20}});
    int32_t x = 2000, y = 400;
    add_building(x, y, 1, name);
    // Under the name Hotel, block 246 turns into 247 and block 118 is erased without recording a
    // portal. Under another name both blocks stay, and the 118 at column offset 4 records a portal
    // at 2004 that carries the building's name and is not yet known.
    const bool hotel = std::string(name) == "Hotel";
    EXPECT_EQ(at(2002, 401), hotel ? 247 : 246) << name;
    EXPECT_EQ(at(2004, 401), hotel ? 0 : 118) << name;
    EXPECT_EQ(portals[0].name.str(), hotel ? "" : name);
    if (!hotel) {
      EXPECT_EQ(portals[0].x, 2004);
      EXPECT_EQ(portals[0].known, 0);
    }
  }
}

TEST_F(Stamping, AbandonedShrineNeverReachesTheWorld) {
  // Seeds 1 to 39 are tried, and under each one the blueprint's 95 has to come out as 127 or as a
  // value from 90 to 94.
  for (uint32_t seed = 1; seed < 40; ++seed) {
    reset_all();
    randseed = seed;
    set_blueprint({{0, 0, 95}});
    int32_t x = 300, y = 300;
    add_building(x, y, 1, "s");
    const uint8_t v = at(300, 300);
    EXPECT_TRUE(v == 127 || (v >= 90 && v <= 94)) << int(v);
  }
}

TEST_F(Stamping, HostileCellsAreSkipped) {
  // A shared file with values that are no blocks: they count for nothing, not even bounds.
  set_blueprint({{0, 0, 20}, {1, 0, 256}, {2, 0, -1}, {49, 49, 0x7fffffff}, {3, 0, 118 + 256}},
                {{5, 5, -200}, {6, 6, 1000}});
  // Ground of 5 reaches beyond offset 49, so a site cleared too widely would show.
  fill_front(2990, 590, 3060, 660, 5);
  int32_t x = 3000, y = 600;
  add_building(x, y, 1, "shared");
  // Only the 20 at offset 0, 0 counts for the bounds. Had the cell at 49, 49 counted too, the
  // rectangle would end at 3049, 649.
  EXPECT_EQ(building_rects[0].x2, 3000);
  EXPECT_EQ(building_rects[0].y2, 600);
  EXPECT_EQ(at(3000, 600), 20);
  EXPECT_EQ(at(3001, 600), 0);  // cleared site, nothing stamped
  EXPECT_EQ(at(3049, 649), 5);
  EXPECT_EQ(levelback[cell_index(3005, 605)], 0);
  // 118 + 256 cut down to a byte would be 118, a portal block. The empty name shows that the value
  // is rejected before it is narrowed.
  EXPECT_TRUE(portals[0].name.empty());
}

TEST_F(Stamping, NearTheEdgeOnlyCellsInsideAreWritten) {
  set_blueprint({{0, 0, 20}, {10, 10, 21}, {5, 5, 118}});
  int32_t x = LEVEL_COLS - 4, y = LEVEL_ROWS - 3;
  add_building(x, y, 2, "edge");
  // Four columns and three rows are left from this place, so offsets 5 and 10 fall outside the
  // level and only the 20 is written.
  EXPECT_EQ(at(LEVEL_COLS - 4, LEVEL_ROWS - 3), 20);
  x = -3, y = 5;  // x < 1 but y not: no random place
  add_building(x, y, 1, "edge");
  // Offset 5 from x = -3 is column 2, and offset 5 from y = 5 is row 10. The 20 at offset 0 would
  // land on column -3 and is dropped.
  EXPECT_EQ(at(2, 10), 118);
}

TEST_F(Stamping, EmptyBlueprintChangesNothing) {
  set_blueprint({});
  int32_t x = 700, y = 700;
  add_building(x, y, 2, "none");
  EXPECT_EQ(x, 700);
  EXPECT_EQ(y, 700);
  EXPECT_EQ(building_rect_count, 0);
}

TEST_F(Stamping, NameRules) {
  // Pool: water in the basin, coins in even rows from 7 up.
  set_blueprint({{0, 0, 20}, {29, 11, 20}});
  int32_t x = 4000, y = 800;
  add_building(x, y, 2, "Pool");
  EXPECT_EQ(levelliquid[cell_index(4005, 801)], 150);
  EXPECT_EQ(levelliquid[cell_index(4020, 809)], 150);
  EXPECT_EQ(levelliquid[cell_index(4021, 801)], 0);
  // Row 808 is offset 8, which is even and above 7, so it holds a coin; row 809 is offset 9 and
  // stays empty.
  EXPECT_EQ(at(4011, 808), 240);
  EXPECT_EQ(at(4011, 809), 0);

  set_blueprint({{0, 0, 20}, {20, 13, 20}});
  x = 5000, y = 800;
  add_building(x, y, 1, "deeproom01");
  EXPECT_EQ(levelliquid[cell_index(5004, 801)], 160);
  EXPECT_EQ(levelliquid[cell_index(5016, 811)], 160);
  // The liquid is not one solid block: offsets 4, 1 and 16, 11 hold it, while 10, 5 between them
  // stays dry.
  EXPECT_EQ(levelliquid[cell_index(5010, 805)], 0);

  set_blueprint({{0, 0, 20}, {2, 10, 20}});
  x = 6000, y = 800;
  add_building(x, y, 2, "tower");
  // The 240s stand in row offset 6 at columns 6, 9, 12 and so on up to 24, although the blueprint
  // itself ends at column 2.
  for (int32_t c = 6; c <= 26; ++c) EXPECT_EQ(at(6000 + c, 806), c % 3 == 0 ? 240 : 0) << c;

  engine_free_items();
  set_blueprint({{0, 0, 20}, {20, 5, 20}});
  x = 7000, y = 900;
  fill_front(6990, 880, 7040, 899, 5);
  add_building(x, y, 1, "MonsterBox");
  const std::vector<Creature> box = creatures();
  ASSERT_EQ(box.size(), 2u);
  EXPECT_EQ(box[0].kind, 5);
  EXPECT_EQ(box[1].kind, 52);
  EXPECT_EQ(box[0].startx, 7012.0f);
}

TEST_F(Stamping, DoorsGetRoomAndPlantsGo) {
  set_blueprint({{0, 0, 20}, {0, 1, 20}, {0, 2, 20}, {1, 1, 104}, {2, 1, 20}, {1, 2, 20}, {3, 1, 172}, {5, 5, 20}});
  int32_t x = 8000, y = 600;
  add_building(x, y, 1, "house");
  // The door is the 104 at offset 1, 1. The 20s beside it and in the row above give way to it,
  // while the one in the row below, at 8000, 600, stays.
  EXPECT_EQ(at(8001, 601), 104);
  EXPECT_EQ(at(8000, 601), 0);
  EXPECT_EQ(at(8000, 602), 0);
  EXPECT_EQ(at(8002, 601), 0);
  EXPECT_EQ(at(8001, 602), 0);
  EXPECT_EQ(at(8000, 600), 20);
  EXPECT_EQ(at(8003, 601), 0);  // the plant
  set_blueprint({{0, 0, 20}, {3, 1, 172}});
  x = 9000, y = 600;
  add_building(x, y, 1, "Tutorial");
  // The name Tutorial keeps block 172, which the house above loses.
  EXPECT_EQ(at(9003, 601), 172);
}

TEST_F(Stamping, TreesOnTheSiteGoInSurfaceModes) {
  for (int32_t mode : {1, 2}) {
    reset_all();
    // Inside the cleared margin, beside the stamped cells.
    for (int32_t r = 600; r < 620; ++r) levelback[cell_index(10006, r)] = 221;
    levelmap[cell_index(10005, 615)] = 190;
    set_blueprint({{0, 0, 20}, {4, 4, 20}});
    int32_t x = 10000, y = 600;
    add_building(x, y, mode, "hut");
    // The tree reaches up to row 619, far above a blueprint five rows high, so clearing the site
    // alone would not remove its top. Mode 2 takes the whole tree and mode 1 leaves it.
    EXPECT_EQ(levelback[cell_index(10006, 619)], mode == 2 ? 0 : 221) << mode;
    EXPECT_EQ(levelmap[cell_index(10005, 615)], mode == 2 ? 0 : 190) << mode;
  }
}

TEST_F(Stamping, OverlapAndNearness) {
  // The rectangle covers columns 100 to 120 and rows 200 to 210. OverlapBuilding takes a place,
  // then a first and last column offset, then a first and last row offset.
  add_building_rect(100, 120, 200, 210);
  EXPECT_TRUE(OverlapBuilding(110, 205, 0, 5, 0, 2));    // inside
  EXPECT_TRUE(OverlapBuilding(95, 195, 0, 0, 0, 0));     // 5 left and 5 below: too near
  EXPECT_FALSE(OverlapBuilding(94, 194, 0, 0, 0, 0));    // 6 away
  EXPECT_FALSE(OverlapBuilding(90, 190, 0, 40, 0, 30));  // encloses it: corners only
  EXPECT_FALSE(OverlapBuilding(300, 205, 0, 5, 0, 2));
}

TEST_F(Stamping, AFullRectangleTableStopsRegistering) {
  for (int32_t i = 0; i < BUILDING_RECT_MAX; ++i) EXPECT_TRUE(add_building_rect(i, i, 0, 0));
  EXPECT_FALSE(add_building_rect(1, 1, 1, 1));
  set_blueprint({{0, 0, 20}});
  int32_t x = 100, y = 100;
  add_building(x, y, 1, "one more");
  // A full table does not stop the building: its block is still stamped, but no rectangle stands
  // for it.
  EXPECT_EQ(building_rect_count, BUILDING_RECT_MAX);
  EXPECT_EQ(at(100, 100), 20);
}

TEST_F(Stamping, DungeonRegistersItsBlock) {
  int32_t x = 3000, y = 400;
  add_dungeon(x, y);
  ASSERT_EQ(building_rect_count, 1);
  // The rectangle ends 200 columns and 60 rows from the place, the same differences by which the
  // phase eight test counts the dungeons.
  EXPECT_EQ(building_rects[0].x2, 3200);
  EXPECT_EQ(building_rects[0].y2, 460);
}

}  // namespace
}  // namespace vdx::test
