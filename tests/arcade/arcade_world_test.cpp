// Arcade worlds: one seeded dungeon built once and read by every case, and the rooms the
// builder adds to an ordinary world.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "actors/monsters.h"
#include "character/player.h"
#include "shell/random.h"
#include "support/harness.h"
#include "world/arcade.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/levelgen.h"

namespace vdx::test {
namespace {

// The dungeon's cells with a margin, as the build left them.
constexpr int32_t X0 = 190, X1 = 1810, Y0 = 1360, Y1 = 1570;

// A copy of what one build left in the globals. The cases read this copy, so they still see the
// dungeon after the globals have been reset or another world has been built.
struct Dungeon {
  std::vector<probe::ArcadeRoom> rooms;
  std::vector<uint8_t> cells;  // columns X0..X1, rows Y0..Y1
  std::array<TNpcSpawn, 200> npcs;
  std::array<TPortal, PORTAL_COUNT> portals;
  std::array<bool, 10> flags;
  float view_x, view_y;
  uint32_t seed_after;
  int32_t at(int32_t x, int32_t y) const {
    // Cells lie column by column, Y1 - Y0 + 1 = 211 to a column: (1104, 1471) is 914 * 211 + 111 =
    // 192965. There is no range check, and a y outside Y0..Y1 can silently read a neighbouring
    // column.
    return cells[size_t((x - X0) * (Y1 - Y0 + 1) + (y - Y0))];
  }
};

// The mode and the seed are set after the reset and before the generator runs. Everything is
// copied out before the second reset, which keeps the arcade world from leaking into later cases.
Dungeon build(uint32_t seed) {
  reset_game_state();
  arcademode = true;
  randseed = seed;
  init_levelArcade();
  Dungeon d;
  d.rooms = probe::arcade_rooms;
  // x outside and y inside is the order at() depends on.
  for (int32_t x = X0; x <= X1; ++x)
    for (int32_t y = Y0; y <= Y1; ++y) d.cells.push_back(levelmap[cell_index(x, y)]);
  d.npcs = npcs;
  d.portals = portals;
  d.flags = arcade_resident_flags;
  d.view_x = view_x;
  d.view_y = view_y;
  // Taken before the closing reset, so two builds can be compared by where they left the random
  // generator as well as by their cells.
  d.seed_after = randseed;
  arcademode = false;
  reset_game_state();
  return d;
}

constexpr uint32_t kDungeonSeed = 4711;

// The first call builds the dungeon and so resets the game state; later calls only return the
// stored copy. Any case can therefore run alone or in any order.
const Dungeon& dungeon() {
  static const Dungeon d = build(kDungeonSeed);
  return d;
}

// False for the start room (0), the elemental halls (10 to 13) and the resident rooms (30 to 49).
bool monster_room(int32_t k) { return (k >= 1 && k <= 9) || (k >= 50 && k <= 99); }

TEST(ArcadeWorld, NineRowsOfRoomsAroundOneStartRoom) {
  const Dungeon& d = dungeon();
  // Five rows of 24 rooms and four of 16: 120 + 64 = 184.
  ASSERT_EQ(d.rooms.size(), 184u);
  int32_t starts = 0;
  std::map<int32_t, int32_t> per_row;
  for (const auto& r : d.rooms) {
    EXPECT_TRUE(r.width == 50 || r.width == 100) << r.x << "," << r.y;
    EXPECT_EQ(r.height, 20);
    EXPECT_GE(r.x, 200);
    EXPECT_LE(r.x + r.width, 1800);
    ++per_row[r.y];
    if (r.ntyp == 0) {
      ++starts;
      EXPECT_EQ(r.x, 1050);
      EXPECT_EQ(r.x + r.width, 1150);
      EXPECT_EQ(r.y, 1460);
      EXPECT_EQ(r.y + r.height, 1480);
    }
  }
  EXPECT_EQ(starts, 1);
  // Rows alternate, starting with 24: y = 1380 gives remainder 0 and 24 rooms, y = 1400 gives 20
  // and 16 rooms. A missing row reads as 0 from the map and fails the comparison.
  for (int32_t y = 1380; y <= 1540; y += 20) EXPECT_EQ(per_row[y], (y - 1380) % 40 ? 16 : 24) << y;
  EXPECT_EQ(d.view_x, 1100.0f);
  EXPECT_EQ(d.view_y, 1471.0f);
  // The start room's shrine and basin beside the start.
  EXPECT_EQ(d.at(1104, 1471), 127);
  EXPECT_EQ(d.at(1096, 1471), 202);
}

TEST(ArcadeWorld, NothingDangerousOrValuableNearTheStart) {
  const Dungeon& d = dungeon();
  const std::set<int32_t> placed = {241, 242, 70,  71,  84,  240, 201, 202, 131, 132, 129,
                                    130, 113, 248, 249, 128, 127};
  for (int32_t x = 1092; x <= 1108; ++x)
    for (int32_t y = 1466; y <= 1476; ++y) {
      // These two cells hold the shrine and the basin, whose values 127 and 202 are in the set.
      if ((x == 1104 || x == 1096) && y == 1471) continue;  // the start room's own
      EXPECT_EQ(placed.count(d.at(x, y)), 0u) << x << "," << y << ": " << d.at(x, y);
    }
  for (const auto& r : d.rooms) {
    const int32_t mid = r.x + r.width / 2, midy = r.y + r.height / 2;
    // The start room's middle is (1100, 1470), one cell from the start height and so inside. The
    // row above has its middle at 1490, already 19 away.
    if (std::abs(mid - 1100) <= 49 && std::abs(midy - 1471) <= 9) {
      EXPECT_EQ(r.monsters, 0) << r.x << "," << r.y;
    }
  }
}

TEST(ArcadeWorld, AtLevelOneEveryMonsterRoomAwayFromTheStartHasTwo) {
  const Dungeon& d = dungeon();
  int32_t monster_rooms = 0;
  for (const auto& r : d.rooms) {
    const int32_t mid = r.x + r.width / 2, midy = r.y + r.height / 2;
    // The exact opposite of the nearness test in the case before; the two limits have to change
    // together.
    const bool far = std::abs(mid - 1100) > 49 || std::abs(midy - 1471) > 9;
    if (monster_room(r.ntyp) && far) {
      ++monster_rooms;
      EXPECT_EQ(r.monsters, 2) << r.x << "," << r.y;
    } else {
      EXPECT_EQ(r.monsters, 0) << r.x << "," << r.y << " kind " << r.ntyp;
    }
  }
  EXPECT_GT(monster_rooms, 5);
}

TEST(ArcadeWorld, AtMostTenResidentsEachInARoomOfItsOwn) {
  const Dungeon& d = dungeon();
  std::map<int32_t, int32_t> kinds;
  std::set<std::pair<float, float>> places;
  int32_t residents = 0;
  for (size_t i = 0; i < 100; ++i) {
    const TNpcSpawn& n = d.npcs[i];
    // Skips other kinds of spawn and the one at (1093, 1471), which stands in the start room and
    // is not counted as a resident.
    if (n.kind < 30 || n.kind > 49 || (n.x == 1093 && n.y == 1471)) continue;
    ++residents;
    ++kinds[n.kind];
    places.insert({n.x, n.y});
  }
  // One flag is set for each resident placed, so the number of set flags must equal the number of
  // spawns found.
  const int32_t flags = int32_t(std::count(d.flags.begin(), d.flags.end(), true));
  EXPECT_EQ(residents, flags);
  EXPECT_GT(residents, 0);
  EXPECT_LE(residents, 10);
  // The set drops duplicates, so equal sizes mean that no two residents share a spot.
  EXPECT_EQ(places.size(), size_t(residents));
  // The limits for each kind add up to 10, the number of flags.
  const std::map<int32_t, int32_t> most = {{30, 2}, {31, 2}, {33, 2}, {35, 1},
                                           {38, 1}, {39, 1}, {45, 1}};
  for (const auto& [kind, n] : kinds) {
    // Has to stop the case here, because at() below throws for a kind that is not in the table.
    ASSERT_TRUE(most.count(kind)) << kind;
    EXPECT_LE(n, most.at(kind)) << kind;
  }
  // Each stands in the middle of a resident room.
  int32_t resident_rooms = 0;
  for (const auto& r : d.rooms)
    if (r.ntyp >= 30 && r.ntyp <= 49) {
      ++resident_rooms;
      // A room 50 wide at (200, 1380) expects its resident at (225, 1390). Whole numbers of this
      // size are exact in a float, so looking up the pair is reliable.
      EXPECT_TRUE(places.count({float(r.x + r.width / 2), float(r.y + 10)})) << r.x << "," << r.y;
    }
  // With distinct places and one found in every resident room, equal counts leave no resident
  // outside such a room.
  EXPECT_EQ(resident_rooms, residents);
}

TEST(ArcadeWorld, ResidentsAndTorchesShareOnePortalNameEach) {
  const Dungeon& d = dungeon();
  int32_t somebody = 0, random_portal = 0;
  for (const TPortal& p : d.portals) {
    if (p.name.str() == "Somebody") ++somebody;
    if (p.name.str() == "random Portal") ++random_portal;
  }
  EXPECT_EQ(somebody, 1);
  EXPECT_EQ(random_portal, 1);
}

TEST(ArcadeWorld, ElementalHallsAreOfUnbreakableRock) {
  const Dungeon& d = dungeon();
  int32_t halls = 0;
  for (const auto& r : d.rooms) {
    if (r.ntyp < 10 || r.ntyp > 13) continue;
    ++halls;
    // The floor row and the last column belong to the rooms below and to the right, built
    // later; passages may cut through.
    auto rock_or_cut = [&](int32_t x, int32_t y) {
      const int32_t v = d.at(x, y);
      EXPECT_TRUE(v == 17 || v == 0) << x << "," << y << ": " << v;
      return v == 17;
    };
    // Counts the row under the room and both side columns without their lowest cell, so no corner
    // counts twice. A room 100 wide gives 100 + 2 * 19 = 138 cells, and more than 103 must still
    // be rock.
    int32_t rock = 0, cells = 0;
    for (int32_t x = r.x; x < r.x + r.width; ++x, ++cells) rock += rock_or_cut(x, r.y + r.height);
    for (int32_t y = r.y + 1; y < r.y + r.height; ++y, cells += 2)
      rock += rock_or_cut(r.x, y) + rock_or_cut(r.x + r.width - 1, y);
    EXPECT_GT(rock, cells * 3 / 4);
  }
  EXPECT_GT(halls, 0);
}

TEST(ArcadeWorld, TorchesOnlyBelowTheSurface) {
  const Dungeon& d = dungeon();
  int32_t below = 0;
  for (int32_t x = 200; x <= 1800; ++x)
    for (int32_t y = 1380; y <= 1560; ++y)
      if (d.at(x, y) == 200) {
        // y grows upwards, so below the surface means a smaller y.
        EXPECT_LT(y, 1499) << x;
        ++below;
      }
  EXPECT_GT(below, 100);
}

TEST(ArcadeWorld, OneSeedOneWorld) {
  const Dungeon& a = dungeon();
  const Dungeon b = build(kDungeonSeed);
  EXPECT_TRUE(a.cells == b.cells);
  EXPECT_EQ(a.seed_after, b.seed_after);
  // Stops the case on different sizes, since the loop indexes both lists by the length of the
  // first.
  ASSERT_EQ(a.rooms.size(), b.rooms.size());
  for (size_t i = 0; i < a.rooms.size(); ++i) EXPECT_EQ(a.rooms[i].ntyp, b.rooms[i].ntyp) << i;
  // Guards against a generator that ignores the seed, which would pass all the comparisons above.
  const Dungeon c = build(kDungeonSeed + 1);
  EXPECT_FALSE(a.cells == c.cells);
}

// Dungeons of an ordinary world get the same rooms, but nobody lives in them.
TEST(ArcadeWorld, AnOrdinaryWorldsDungeonsHaveNoResidents) {
  reset_game_state();
  randseed = 99;
  init_playerdata(true, false);
  for (int32_t i = 0; i < 6; ++i) {
    int32_t x = 3000 + 400 * i, y = 600;
    add_dungeon(x, y);
  }
  // The list gathers the rooms of all six calls, 8 to a dungeon on average.
  ASSERT_EQ(probe::arcade_rooms.size(), 48u);
  for (const auto& r : probe::arcade_rooms) EXPECT_FALSE(r.ntyp >= 30 && r.ntyp <= 49);
  for (size_t i = 0; i < 100; ++i) EXPECT_FALSE(npcs[i].kind >= 30 && npcs[i].kind <= 49) << i;
  EXPECT_EQ(std::count(arcade_resident_flags.begin(), arcade_resident_flags.end(), true), 0);
  // Their walls stand where the block was registered.
  EXPECT_EQ(building_rect_count, 6);
  EXPECT_NE(levelmap[cell_index(3000, 610)], 0);
  reset_game_state();
}

}  // namespace
}  // namespace vdx::test
