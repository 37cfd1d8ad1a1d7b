// The last phase of a seeded generation with the generated blueprints: the start area, the
// NPC records of the named buildings, the bosses, portals, dungeons and surface stairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "buildings_fixture.h"
#include "shell/random.h"
#include "world/blocks.h"
#include "world/placement.h"

namespace vdx::test {
namespace {

const TPortal* portal_named(const Generation& g, const std::string& name) {
  for (const TPortal& p : g.portals)
    if (p.name.str() == name) return &p;
  return nullptr;
}

TEST(PhaseEight, EveryBlueprintWasFound) {
  const Generation& g = generation();
  for (const std::string& log : g.log) {
    EXPECT_EQ(log.find("Cannot"), std::string::npos) << log;
    EXPECT_EQ(log.find("Error"), std::string::npos) << log;
  }
}

// The tutorial's ground on the flat start land: every spot its steps lead to, counted from
// the row the game reads as the area's base.
TEST(PhaseEight, TutorialAndShrineAtTheStart) {
  const Generation& g = generation();
  const int32_t T = g.tutorial_row;
  ASSERT_EQ(T, g.heights[7498] + 1) << "the area stands on the surface";
  const auto open = [&](int32_t c, int32_t r0, int32_t r1) {
    for (int32_t r = r0; r <= r1; ++r)
      if (g.map(c, r) != 0) return false;
    return true;
  };
  // A new character starts on column 7500 of the ground and walks to the first target.
  for (int32_t c = 7500; c <= 7512; ++c) {
    EXPECT_NE(g.map(c, T - 1), 0) << c;
    EXPECT_TRUE(open(c, T, T + 2)) << c;
  }
  // Sixteen stones or more to dig at the second target, two deep so the hole is jumped out of.
  int32_t stones = 0;
  for (int32_t c = 7506; c <= 7518; ++c)
    for (int32_t r = T - 2; r <= T - 1; ++r) stones += g.map(c, r) == 5;
  EXPECT_GE(stones, 16);
  EXPECT_EQ(g.map(7512, T - 1), 5);
  // Wood for 22 pieces within nine columns of the bench's place, standing on the ground.
  int32_t wood = 0;
  for (int32_t c = 7516; c <= 7534; ++c) {
    if (g.back(c, T) < 220 || g.back(c, T) > 239) continue;
    for (int32_t r = T; r <= T + 30 && g.back(c, r) >= 220 && g.back(c, r) <= 239; ++r) ++wood;
  }
  EXPECT_GE(wood, 22);
  // Open ground for the bench and the house round it, the monster's and the torches' spot and
  // the skull's.
  for (int32_t c = 7520; c <= 7541; ++c) {
    EXPECT_NE(g.map(c, T - 1), 0) << c;
    EXPECT_TRUE(open(c, T, T + 5)) << c;
  }
  // The shrine beside it on the same ground, open to the left: a mystic one, whose prayer
  // gives the skill points the tutorial's last task spends.
  EXPECT_EQ(g.map(7542 + 3, T), 127);
  EXPECT_TRUE(open(7542, T, T + 2));
  EXPECT_NE(g.map(7544, T - 1), 0);
}

TEST(PhaseEight, NamedBuildingsRecordTheirNpcs) {
  const Generation& g = generation();
  std::vector<int32_t> kinds;
  for (int i = 0; i < 100; ++i)
    if (g.npcs[static_cast<size_t>(i)].kind > 0) kinds.push_back(g.npcs[static_cast<size_t>(i)].kind);
  std::vector<int32_t> want = {39, 37, 35, 43};  // the band halls, the arena master
  auto add = [&want](int32_t kind, int n) { want.insert(want.end(), static_cast<size_t>(n), kind); };
  // How many of each fit depends on the seed; creating each NPC draws from the generator too.
  add(31, 4);   // merchants
  add(42, 5);   // inns
  add(44, 6);   // hotels
  add(42, 10);  // the buried inns
  add(34, 8);   // knights
  add(41, 5);   // cauldrons
  for (int32_t k : {33, 45, 30, 32, 40, 38, 36}) want.push_back(k);  // one of each near start
  EXPECT_EQ(kinds, want);
  for (size_t i = 0; i < 100; ++i)
    if (g.npcs[i].kind > 0) {
      EXPECT_TRUE(in_grid(static_cast<int32_t>(g.npcs[i].x), 0)) << i;
    }
}

// The NPCs and bosses are actors of the world, each NPC at the place of its record.
TEST(PhaseEight, NpcsAndBossesLiveInTheWorld) {
  const Generation& g = generation();
  size_t records = 0;
  for (size_t i = 0; i < 100; ++i) {
    if (g.npcs[i].kind <= 0) continue;
    ++records;
    bool found = false;
    for (const Creature& m : g.monsters)
      found = found || (m.kind == g.npcs[i].kind && m.nart == nart_npc &&
                        m.startx == g.npcs[i].x && m.starty == g.npcs[i].y && m.x == m.startx);
    EXPECT_TRUE(found) << i;
  }
  size_t npcs = 0, bosses = 0;
  for (const Creature& m : g.monsters) {
    if (m.nart == nart_npc) ++npcs;
    if (m.kind >= 100 && m.kind <= 102) ++bosses;
  }
  EXPECT_EQ(npcs, records);
  EXPECT_EQ(bosses, 3u);
}

TEST(PhaseEight, ThreeBossHallsInTheirZones) {
  const Generation& g = generation();
  std::vector<Creature> bosses;
  for (const Creature& m : g.monsters)
    if (m.kind >= 100 && m.kind <= 102) bosses.push_back(m);
  ASSERT_EQ(bosses.size(), 3u);
  const int32_t zone_of[3] = {6, 3, 2};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(bosses[static_cast<size_t>(k)].kind, 100 + k);
    EXPECT_EQ(bosses[static_cast<size_t>(k)].nart, nart_monster);  // no NPC record
    // The boss is asked for 20 right of the returned place, which is 8 right of the candidate.
    const int32_t x = static_cast<int32_t>(bosses[static_cast<size_t>(k)].startx) - 28;
    EXPECT_EQ(g.zones[static_cast<size_t>(x)], zone_of[k]) << k;
  }
}

TEST(PhaseEight, PortalsOfTheBuildings) {
  const Generation& g = generation();
  for (const char* name : {"OuterSpace", "Hospital", "Minershop", "Chappel", "Temple", "SkyHall"})
    EXPECT_NE(portal_named(g, name), nullptr) << name;
  EXPECT_EQ(portal_named(g, "Hotel"), nullptr);  // the hotel drops its portal
  for (const TPortal& p : g.portals)
    if (!p.name.empty()) {
      EXPECT_EQ(p.known, 0) << p.name.str();
    }
  // The hospital's portal is written as an undiscovered portal under its NPC's room.
  const TPortal* h = portal_named(g, "Hospital");
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(g.map(h->x, h->y), 119);
  EXPECT_LT(std::abs(h->x - 7500), 420);
  const TPortal* m = portal_named(g, "Minershop");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(g.map(m->x, m->y), 119);
}

TEST(PhaseEight, DungeonsAndRectangles) {
  const Generation& g = generation();
  int dungeons = 0;
  for (const TBuildingRect& r : g.rects)
    if (r.x2 - r.x1 == 200 && r.y2 - r.y1 == 60) ++dungeons;
  EXPECT_EQ(dungeons, 8);
  EXPECT_GT(g.rects.size(), 300u);
  EXPECT_LE(g.rects.size(), static_cast<size_t>(BUILDING_RECT_MAX));
  EXPECT_GT(g.points.size(), 5u);
}

TEST(PhaseEight, StairsAtOneRowSteps) {
  reset_all();
  for (int32_t x = 0; x < LEVEL_COLS; ++x) levelheight[x] = 100;
  // Ground up to row 100, one step up at column 51, one step down at column 60.
  for (int32_t x = 40; x <= 70; ++x)
    for (int32_t y = 0; y <= (x > 50 && x < 60 ? 101 : 100); ++y) levelmap[cell_index(x, y)] = 1;
  levelmap[cell_index(80, 110)] = 1;  // far from the surface: never a stair
  levelmap[cell_index(80, 109)] = 1;
  levelmap[cell_index(81, 110)] = 1;
  gen_stairs();
  const uint8_t up = levelmap[cell_index(51, 101)], down = levelmap[cell_index(59, 101)];
  EXPECT_TRUE(up == 30 || up == 31) << int(up);
  EXPECT_TRUE(down == 35 || down == 36) << int(down);
  EXPECT_EQ(levelmap[cell_index(55, 101)], 1);
  EXPECT_EQ(levelmap[cell_index(80, 110)], 1);
}

}  // namespace
}  // namespace vdx::test
