// Creation of creatures from their kinds: where they end up, what they turn into, their values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "character/looks.h"
#include "monster_fixture.h"

namespace vdx::testing {
namespace {

TEST_F(Monsters, NoSpawnChangesNothing) {
  no_spawn = true;
  // A value that a restart would change, so finding it again shows that the call returned before
  // touching the timer.
  spawn_timer = -1;
  EXPECT_EQ(make(100, 100, 0), nullptr);
  EXPECT_EQ(spawn_timer, -1);
  EXPECT_EQ(monster_count, 0);
}

// The whole patch gets the arena's back wall. Kind 5 is refused there until a fight runs, while 43
// and 100 get in without one.
TEST_F(Monsters, ArenaWallLetsOnlyItsKindsInUnlessAFightRuns) {
  struct Case {
    uint8_t kind;
    bool fight, created;
  } cases[] = {{5, false, false}, {5, true, true}, {43, false, true}, {100, false, true}};
  for (const Case& c : cases) {
    SetUp();
    back(90, 95, 110, 110, 50);
    arenafight = c.fight;
    // Set below the smallest restart value of 3, so that a restart shows even where no creature
    // comes out.
    spawn_timer = -1;
    EXPECT_EQ(make(100, 100, c.kind) != nullptr, c.created) << int(c.kind);
    EXPECT_GE(spawn_timer, 3) << int(c.kind);  // restarted even when refused
  }
}

// Each row asks for one kind and names the one that should come out. The world function runs after
// SetUp, as it changes the fresh map. Raising levelheight at column 100 puts the spot below the
// surface: 20 rows for the bee with 120, 10 for the air element with 110.
TEST_F(Monsters, KindFollowsPlaceAndTime) {
  struct Case {
    const char* name;
    uint8_t kind;
    float hour;
    std::function<void()> world;
    int32_t want;
  } cases[] = {
      {"bat at noon on the surface", 1, 12, [] {}, 4},
      {"bee at half past eleven at night", 4, 23.5f, [] {}, 1},
      {"bee at noon far below the surface", 4, 12, [] { levelheight[100] = 120; }, 1},
      {"air element in lava", 10, 12, [] { liquid(99, 100, 101, 101, 160); }, 11},
      {"air element deep down", 10, 12, [] { levelheight[100] = 110; }, 12},
      {"air element in water", 10, 12, [] { liquid(99, 100, 101, 101, 150); }, 13},
      {"spike in water", 0, 12, [] { liquid(99, 100, 101, 101, 150); }, 3},
      {"spike in lava", 0, 12, [] { liquid(99, 100, 101, 101, 160); }, 7},
  };
  for (const Case& c : cases) {
    SetUp();
    playerdata.clock = c.hour;
    c.world();
    MeshMonster* m = make(100, 100, c.kind);
    ASSERT_NE(m, nullptr) << c.name;
    EXPECT_EQ(m->ntyp, c.want) << c.name;
  }
}

TEST_F(Monsters, LavaOverABlockEmptiesItIntoABlob) {
  // Kind 0 is asked for at a spot inside the ground with lava around it. It comes out as kind 6,
  // and the block in that cell is removed.
  liquid(99, 99, 101, 100, 160);
  MeshMonster* m = make(100, 99, 0);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->ntyp, 6);
  EXPECT_EQ(levelmap[cell_index(100, 99)], 0);
}

TEST_F(Monsters, LakeLandMakesBeesOrFishInThePoolBelow) {
  std::set<int32_t> seen;
  // What comes out is drawn, so 20 seeds are tried and both results must turn up among them. The
  // seed is set after the world is built, right before the creature is made.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SetUp();
    landscape_starts[4] = 50;  // lake land over the whole patch
    liquid(95, 96, 105, 98, 150);
    randseed = seed;
    MeshMonster* m = make(100, 100, 0);
    ASSERT_NE(m, nullptr);
    // Kind 13 is what an air element turns into in water, so it counts as a fish here. Both kinds
    // have to end up in the pool and the others at the height asked for.
    const bool fish = m->ntyp == 3 || m->ntyp == 13;
    seen.insert(fish ? 3 : m->ntyp);
    if (fish) EXPECT_EQ(m->y, 96) << "three rows down, one more into the water";
    else EXPECT_EQ(m->y, 100);
  }
  EXPECT_EQ(seen, (std::set<int32_t>{3, 4}));
}

// The earth covers columns 95 to 105 and rows 99 to 106, and the creature is asked for in the
// middle of it. Pushed upward it ends at 107, the first free row. Pushed right it ends at 106, the
// first free column, standing on the ledge at row 101.
TEST_F(Monsters, ABuriedMonsterBecomesABlobOrIsPushedAwayFromThePlayer) {
  struct Case {
    const char* name;
    float px;
    float x, y;  // where a pushed monster ends up
  } cases[] = {{"player level with it: upward", 100, 100, 107},
               {"player to the left: rightward", 80, 106, 102}};
  for (const Case& c : cases) {
    std::set<int32_t> seen;
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      SetUp();
      fill(95, 99, 105, 106, 1);
      fill(106, 101, 110, 101, 1);  // a ledge beside the earth
      p->x = c.px;
      randseed = seed;
      MeshMonster* m = make(100, 102, 0, false, false);
      ASSERT_NE(m, nullptr);
      seen.insert(m->ntyp);
      // The blob stays where it was asked for and its cell is emptied. Any other creature is moved
      // and the earth stays as it was.
      if (m->ntyp == 6) {
        EXPECT_EQ(levelmap[cell_index(100, 102)], 0) << c.name;
        EXPECT_EQ(m->x, 100);
        EXPECT_EQ(m->y, 102);
      } else {
        EXPECT_EQ(levelmap[cell_index(100, 102)], 1) << c.name;
        EXPECT_EQ(m->x, c.x) << c.name;
        EXPECT_EQ(m->y, c.y) << c.name;
      }
    }
    // Both results have to turn up within the 12 seeds, or one of the branches above would have
    // gone unchecked.
    EXPECT_EQ(seen, (std::set<int32_t>{0, 6})) << c.name;
  }
}

// The creature is asked for five rows above where it comes to rest. Whether or not it drops,
// nstarty keeps the height that was asked for.
TEST_F(Monsters, SettlingDropsToTheGroundButNotInTheTutorialNorOnReload) {
  struct Case {
    bool tut, reload;
    float y;
  } cases[] = {{false, false, 100}, {true, false, 105}, {false, true, 105}};
  for (const Case& c : cases) {
    SetUp();
    tutorial = c.tut;
    MeshMonster* m = make(100, 105, 2, false, c.reload);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->y, c.y) << c.tut << c.reload;
    EXPECT_EQ(m->nstarty, 105);
  }
}

// A record with kind 0 is free. The first NPC takes record 0 with the place it was asked for, and
// neither the NPC not to be recorded nor the monster uses the next one. Of the three only the
// monster is counted.
TEST_F(Monsters, NpcsAreRecordedWhereAskedForWhileRecordsAreFree) {
  make(100.5f, 101, 31, true, false);
  EXPECT_EQ(npcs[0].kind, 31);
  EXPECT_EQ(npcs[0].x, 100.5f);
  EXPECT_EQ(npcs[0].y, 101);
  make(100, 100, 32, false);  // not asked to record
  make(100, 100, 0, true);    // no NPC
  EXPECT_EQ(npcs[1].kind, 0);
  EXPECT_EQ(monster_count, 1);

  // Fills the first hundred records. The creature is still made, but it goes neither over an old
  // record nor into the upper hundred, though those are free.
  for (size_t i = 0; i < 100; ++i) npcs[i].kind = 33;
  MeshMonster* m = make(100, 100, 35, true);
  ASSERT_NE(m, nullptr);  // created, not recorded
  EXPECT_EQ(m->nart, nart_npc);
  for (size_t i = 0; i < 100; ++i) EXPECT_EQ(npcs[i].kind, 33);
  for (size_t i = 100; i < 200; ++i) EXPECT_EQ(npcs[i].kind, 0);
}

// Depth and forest land each double the blob's energy from 7 to 14, with a texture of their own.
// The height scale is twice the width in all three.
TEST_F(Monsters, BlobEnergyBySkin) {
  struct Case {
    const char* name;
    float y;
    bool forest;
    float energy;
    int32_t texture;
  } cases[] = {{"surface", 100, false, 7, 6},
               {"13 rows down", 87, false, 14, 31},
               {"forest land", 100, true, 14, 32}};
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 5; ++seed) {
      SetUp();
      if (c.forest) landscape_starts[7] = 50;
      randseed = seed;
      MeshMonster* m = make(100, c.y, 6);
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->nenergy, c.energy) << c.name;
      EXPECT_EQ(m->nmaxenergy, c.energy) << c.name;
      EXPECT_EQ(m->nTexture, c.texture) << c.name;
      EXPECT_EQ(m->nscy, 2 * m->nscx) << c.name;
    }
  }
}

// A spike is 15 energy at scale 0.35: twice that at 1.2 times the size from level 1 on, four
// times at 1.35 times the size for a lucky one; never in the tutorial, never an NPC.
TEST_F(Monsters, EliteRoll) {
  struct Case {
    const char* name;
    int32_t level;
    bool tut;
    uint8_t kind;
    std::set<float> want;
  } cases[] = {{"level 0", 0, false, 0, {15, 60}},
               {"level 3", 3, false, 0, {15, 30, 60}},
               {"tutorial", 3, true, 0, {15}},
               {"merchant", 3, false, 31, {80}}};
  for (const Case& c : cases) {
    SetUp();
    playerdata.level = c.level;
    tutorial = c.tut;
    std::set<float> seen;
    // The roll is by chance, so 300 creatures are made and the set of energies seen must match
    // exactly: each expected value has turned up and no other has.
    for (int i = 0; i < 300; ++i) {
      MeshMonster* m = make(100, 100, c.kind);
      ASSERT_NE(m, nullptr);
      seen.insert(m->nenergy);
      const float base = c.kind == 0 ? 15.f : 80.f;
      const float scale = c.kind == 0 ? 0.35f : 0.125f;
      // The size is checked against the energy that was drawn: a spike with 30 has to measure 0.35
      // * 1.2 = 0.42, one with 60 has to measure 0.35 * 1.35 = 0.4725.
      const float grow = m->nenergy == 2 * base ? 1.2f : m->nenergy == 4 * base ? 1.35f : 1.f;
      EXPECT_FLOAT_EQ(m->nscx, scale * grow) << c.name;
      // Frees each creature once it is checked, so that 300 of them do not pile up in one world.
      engine_free_items();
    }
    EXPECT_EQ(seen, c.want) << c.name;
  }
}

// A table value below the floor is raised to it, 0.5 to 1.05, or to 1.1 for kind 31, and 2.0 is
// kept. Kind 11 gets 1.05 even from a table value of 3.0, so for it the table does not count.
TEST_F(Monsters, SpeedsHaveAFloor) {
  struct Case {
    uint8_t kind;
    float ini, walk;
  } cases[] = {{0, 0.5f, 1.05f}, {0, 2.0f, 2.0f}, {11, 3.0f, 1.05f}, {31, 0.5f, 1.1f}};
  for (const Case& c : cases) {
    SetUp();
    monster_walk.fill(c.ini);
    monster_anim.fill(c.ini);
    MeshMonster* m = make(100, 100, c.kind);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->nwalkspeed, c.walk) << int(c.kind);
    EXPECT_FLOAT_EQ(m->nAnimSpeed, c.walk) << int(c.kind);
  }
}

TEST_F(Monsters, FighterGearByLevel) {
  // Level 0: no elite roll, no shield, no helmet, no blob head; the weapon grows every 3 levels.
  struct Case {
    uint8_t kind;
    float energy;
    int32_t skill, weapon;
  } cases[] = {{50, 30, 50, 2032}, {51, 26, 75, 2032}, {54, 38, 150, 2032},
               {52, 10, 30, 2032}, {56, 60, 200, 2032}, {100, 150, 1300, 2032},
               {102, 150, 1350, 2032}};
  for (const Case& c : cases) {
    SetUp();
    MeshMonster* m = make(100, 100, c.kind);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->nenergy, c.energy) << int(c.kind);
    EXPECT_EQ(m->nSkill, c.skill) << int(c.kind);
    // Whether a fighter can fire may differ from one to the next, and only those that cannot are
    // held to the weapon that follows from the level.
    if (!m->bolCanfire) {
      EXPECT_EQ(m->nWeapon, c.weapon) << int(c.kind);
    }
    EXPECT_EQ(m->nShield, -1) << int(c.kind);
    EXPECT_TRUE(m->bolAttack);
    EXPECT_FALSE(m->bolDefend);
  }
  for (int32_t level : {9, 30}) {
    SetUp();
    playerdata.level = level;
    MeshMonster* m = make(100, 100, 51);
    ASSERT_NE(m, nullptr);
    if (!m->bolCanfire) {
      // Level 9 gives 2032 + 3 = 2035. Level 30 would give 10 steps but is capped at 8, so 2040.
      EXPECT_EQ(m->nWeapon, 2032 + std::min(level / 3, 8));
    }
  }
  // The knight of the arena wears everything; his values follow from what he drew.
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SetUp();
    randseed = seed;
    MeshMonster* m = make(100, 100, 55);
    ASSERT_NE(m, nullptr);
    ASSERT_GE(m->nArmor, 2517);
    ASSERT_LE(m->nArmor, 2518);
    ASSERT_GE(m->nTrousers, 2811);
    ASSERT_LE(m->nTrousers, 2812);
    ASSERT_TRUE(m->nHelmet >= 2600 && m->nHelmet <= 2612 && (m->nHelmet < 2606 || m->nHelmet > 2608));
    const int32_t h = m->nHelmet - 2600;
    // The gear he drew gives his values: with armour 2517, trousers 2811 and helmet 2600 that is
    // 50 + 10 + 10 + 10 + 10 + 0 = 90 energy and 175 skill. Each step up in helmet adds 1 energy
    // and 25 skill.
    EXPECT_EQ(m->nenergy, 50 + 10 + 10 * (m->nArmor - 2516) + 10 + 10 * (m->nTrousers - 2810) + h);
    EXPECT_EQ(m->nSkill, 175 + 25 * h);
    EXPECT_FLOAT_EQ(m->nscx, 1.1f * 0.125f);
    EXPECT_FLOAT_EQ(m->nscy, 0.125f);
  }
}

TEST_F(Monsters, SpecialNpcs) {
  // Fills the looks table that these NPCs are dressed from. It is a global, so it is reset at the
  // end of the test.
  init_npclooks();
  for (uint32_t seed = 1; seed <= 10; ++seed) {
    SetUp();
    randseed = seed;
    MeshMonster* k = make(100, 100, 34);
    ASSERT_NE(k, nullptr);
    // Gear numbers turned into steps, which both sums below are built on. The weakest draw, s = 0,
    // w = 2, h = 0, gives 60 + 20 = 80 energy and 250 + 60 = 310 skill.
    const int32_t s = k->nShield - 2100, w = k->nWeapon - 2030, h = k->nHelmet - 2600;
    ASSERT_TRUE(s >= 0 && s <= 4 && w >= 2 && w <= 9 && h >= 0 && h <= 12);
    EXPECT_EQ(k->nenergy, 60 + 20 * s + 10 * w + 15 * h);
    EXPECT_EQ(k->nSkill, 250 + 30 * (s + w + h));
    MeshMonster* witch = make(100, 100, 41);
    ASSERT_NE(witch, nullptr);
    EXPECT_EQ(witch->nWeapon, 2050);
    EXPECT_TRUE(witch->bolCanfire);
    // The energy itself is not fixed here; only its relation to the skill is checked.
    EXPECT_EQ(float(witch->nSkill), 3 * witch->nenergy + 250);
    MeshMonster* smith = make(100, 100, 30);
    ASSERT_NE(smith, nullptr);
    EXPECT_EQ(smith->nArmor, 2500);
    EXPECT_EQ(smith->nTrousers, 2802);
    EXPECT_FLOAT_EQ(smith->nscx, 0.13f);
    MeshMonster* nurse = make(100, 100, 33);
    ASSERT_NE(nurse, nullptr);
    EXPECT_FLOAT_EQ(nurse->nscy, 0.122f);
    EXPECT_FLOAT_EQ(nurse->nscx, 0.125f);
  }
  reset_looks();
}

TEST_F(Monsters, CreatedCreaturesFaceThePlayerAndOnlyMonstersAreCounted) {
  MeshMonster* left = make(90, 100, 2);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->richt, TRicht::rechts);
  // The two creatures face opposite ways and still get the same angle, because the creature models
  // and the humanoid body are turned differently to begin with.
  EXPECT_FLOAT_EQ(left->nrotateto, -std::numbers::pi_v<float> / 2);  // a creature model
  MeshMonster* npc = make(110, 100, 31);
  ASSERT_NE(npc, nullptr);
  EXPECT_EQ(npc->richt, TRicht::links);
  EXPECT_FLOAT_EQ(npc->nrotateto, -std::numbers::pi_v<float> / 2);  // the humanoid body
  EXPECT_EQ(monster_count, 1);
  EXPECT_EQ(left->status, TStatus::Stehen);
  EXPECT_GE(left->nytop, 2.5f);
  EXPECT_TRUE(left->bolaufBoden);
}

TEST(Looks, TableDefaultsAndKind41DrawsOnce) {
  // This test runs without the fixture, so it sets the seed itself.
  randseed = 77;
  init_npclooks();
  EXPECT_EQ(npclooks[0].head_texture, -1);
  EXPECT_EQ(npclooks[29].helmet, 0);
  EXPECT_EQ(npclooks[109].shoes, -1);
  EXPECT_EQ(npclooks[39].helmet, 2606);
  EXPECT_EQ(npclooks[102].head, 8);
  const TNpcLook w = npclooks[41];
  EXPECT_GE(w.hair, 6);
  EXPECT_LE(w.hair, 10);
  EXPECT_GE(w.armor, 2510);
  EXPECT_LE(w.armor, 2512);
  EXPECT_GE(w.trousers, 2809);
  EXPECT_LE(w.trousers, 2812);
  // Three draws, in the order hair, armour, trousers.
  randseed = 77;
  // The same seed replays the draws of the table. Declarations in one statement are worked out
  // from left to right, so the order hair, armour, trousers is certain, and any extra draw before
  // or between them in the table would make the values differ.
  const int32_t hair = 6 + Random(5), armor = 2510 + Random(3), trousers = 2809 + Random(4);
  EXPECT_EQ(w.hair, hair);
  EXPECT_EQ(w.armor, armor);
  EXPECT_EQ(w.trousers, trousers);
  reset_looks();
  EXPECT_EQ(npclooks[41].head_texture, -1);
}

}  // namespace
}  // namespace vdx::testing
