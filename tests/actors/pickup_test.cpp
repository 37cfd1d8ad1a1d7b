// Dropped items: the loot roll, their flight, fall and liquids, and the pick-up by contact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/group.h"
#include "actors/items.h"
#include "actors/player.h"
#include "support/box_meshes.h"
#include "character/inventory.h"
#include "character/itemdata.h"
#include "player_fixture.h"
#include "shell/random.h"
#include "story/tutorial.h"
#include "support/drops.h"
#include "world/billboards.h"
#include "support/game_texts.h"

namespace vdx::testing {
namespace {

class Items : public PlayerWorld {
 protected:
  // Table tests call SetUp and TearDown again for each case to get a fresh world, on top of the
  // calls gtest makes itself, so both have to stand being repeated.
  void SetUp() override {
    PlayerWorld::SetUp();
    reset_inventory();
    reset_billboards();
    tutorial = false;
    tutorial_step = 0;
    airoll = 9999;  // no chance stops
    p->Mesh = figure_mesh();
  }
  void TearDown() override {
    reset_inventory();
    tutorial = false;
    PlayerWorld::TearDown();
  }
  static void fill_inventory() {
    // One 3001 in each of the 100 slots leaves no free slot, and no stack that the ids picked up
    // in these tests could join.
    for (size_t s = 0; s < 100; ++s) itemslots[s] = {3001, 1};
  }
  // The item add_item just made; it joins in front of the group.
  static MeshItem* drop(float x, float y, int32_t id, int32_t n, TRicht r) {
    add_item(x, y, id, n, r);
    auto items = group_items();
    // add_item hands nothing back, so the new item is read from the end of the list. Null means
    // the group is empty; if nothing was made while other items lie there, this would be an older
    // one.
    return items.empty() ? nullptr : items.back();
  }
  // A lying item with a ball for its mesh, so contact works without models.
  MeshItem* lay(float dx, float dy, int32_t id, int32_t n = 1) {
    // Unlike drop(), the offsets count from the player's position, and without a direction the
    // item is not thrown.
    MeshItem* it = drop(p->x + dx, p->y + dy, id, n, TRicht::keine);
    if (it) it->Mesh = ball_mesh();
    return it;
  }
};

TEST_F(Items, TheLootRollDrawsOnceForTheKindThenForItemAndAmount) {
  // Replays the generator for each seed: one draw below 9, then the table's.
  struct Expect {
    // Both ends of each range are allowed values; draws counts the calls to the generator, the one
    // for the kind included.
    int32_t id_lo, id_hi, n_lo, n_hi, draws;
  };
  auto expect = [](uint32_t seed, bool hurt, int32_t level) {
    // seed is the lambda's own copy, so this draw does not disturb the seed the test goes on to
    // use.
    const int32_t d = random_next(seed, 9);
    if (d == 0) return Expect{1005, 1009, 5, 9, 3};
    // With full energy a 1 is not handled here but falls through to the d <= 5 line and gives
    // 1002.
    if (d == 1 && hurt) return Expect{1000, 1000, 1, 1, 1};
    if (d == 2) return Expect{1013, 1015, 1, 1, 2};
    if (d <= 5) return Expect{1002, 1002, 10, 14, 2};
    // At level 3 the amount runs from 50 to 50 + 15 + 24 = 89.
    return Expect{1001, 1001, 50, 50 + 5 * level + 24, 2};
  };
  int seen[9] = {};
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    for (bool hurt : {false, true}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + (hurt ? " hurt" : " full"));
      clear_drops();
      playerdata.level = 3;
      p->nenergy = hurt ? 5.0f : 10.0f;
      // Set right before the drop, so that the roll starts from the same state as the replay in
      // expect().
      randseed = seed;
      uint32_t kind = seed;
      // Counted on the full-energy pass only, so each seed enters the tally once.
      if (!hurt) seen[random_next(kind, 9)]++;
      const Expect e = expect(seed, hurt, 3);
      // Id 0 with amount -1 asks for the roll. At 30 cells away the item is out of the player's
      // reach.
      MeshItem* it = drop(p->x + 30, p->y, 0, -1, TRicht::keine);
      ASSERT_NE(it, nullptr);
      EXPECT_GE(it->ntyp, e.id_lo);
      EXPECT_LE(it->ntyp, e.id_hi);
      EXPECT_GE(it->namount, e.n_lo);
      EXPECT_LE(it->namount, e.n_hi);
      uint32_t after = seed;
      // Only the number of draws matters here: the test relies on the generator's state advancing
      // alike whatever the bound, so 2 serves for all of them.
      for (int i = 0; i < e.draws; ++i) random_next(after, 2);
      EXPECT_EQ(randseed, after) << "draws";
      EXPECT_EQ(it->boldrehen, 1) << "a roll spins whatever it gives";
    }
  }
  // Without this check, a kind that none of the 200 seeds draws would go untested unnoticed.
  for (int d = 0; d < 9; ++d) EXPECT_GT(seen[d], 0) << "the seeds reach kind " << d;
}

TEST_F(Items, ScaleBySortAndAmount) {
  struct Case {
    int32_t id, amount;
    float scale;
    bool spins;
  } cases[] = {
      {1001, 250, 0.26f, false}, {1001, 30, 0.19f, false}, {1109, 1, 0.15f, true},
      {1005, 1, 0.125f, false},  {1014, 1, 0.125f, true},  {4003, 1, 0.125f, true},
      {200, 1, 0.125f, true},    {205, 1, 0.125f, true},   {5, 3, 0.1f, true},
      {150, 1, 0.1f, true},
  };
  for (const Case& c : cases) {
    MeshItem* it = drop(p->x + 30, p->y, c.id, c.amount, TRicht::keine);
    ASSERT_NE(it, nullptr) << c.id;
    EXPECT_FLOAT_EQ(it->nscx, c.scale) << c.id;
    EXPECT_FLOAT_EQ(it->nscz, c.scale) << c.id;
    EXPECT_EQ(it->boldrehen != 0, c.spins) << c.id;
    // No update has run yet, so this is the status the item is created with.
    EXPECT_EQ(it->status, TStatus::Stehen);
    clear_drops();
  }
}

TEST_F(Items, FallingLandingAndFreezing) {
  struct Case {
    const char* what;
    float dx, dy;
    int updates;
    // Compared as a float with no wider tolerance, so a landing has to put the item right on the
    // row.
    float y;  // where it ends, relative to the player
    bool fell;
  } cases[] = {
      {"half a cell up, it lands on the row", 1.0f, 0.5f, 40, 0, true},
      {"on the floor it lies still", 1.5f, 0, 10, 0, false},
      {"from high up it falls to the floor", 3.0f, 6.2f, 120, 0, true},
      {"20 away it is frozen in the air", 20.0f, 4.5f, 60, 4.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    MeshItem* it = drop(p->x + c.dx, p->y + c.dy, 21, 1, TRicht::keine);
    it->Mesh = nullptr;  // no contact: this is about the flight
    for (int i = 0; i < c.updates; ++i) engine->Update();
    EXPECT_FLOAT_EQ(it->y, p->y + c.y);
    // A landed item keeps the status fallen; what shows that it has come to rest is the cleared
    // direction and fall speed below.
    EXPECT_EQ(it->status == TStatus::fallen, c.fell);
    if (c.fell) {
      EXPECT_EQ(it->richt, TRicht::keine);
      EXPECT_EQ(it->nfallspeed, 0);
    }
    if (c.dx >= 16) {
      EXPECT_EQ(it->nrotatey, 0) << "nor does it turn";
    }
    TearDown();
  }
}

TEST_F(Items, FarItemsBelowOneThousandExpire) {
  // Both lie equally far off, so only the id decides which one goes. This pointer must not be
  // followed after the update, which removes the item.
  MeshItem* block = drop(p->x + 101, p->y, 21, 1, TRicht::keine);
  MeshItem* coin = drop(p->x + 101, p->y, 1001, 5, TRicht::keine);
  (void)block;
  engine->Update();
  const auto left = group_items();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], coin);
}

TEST_F(Items, ThrownWaterAndLavaBecomeLiquidCells) {
  struct Case {
    const char* what;
    int32_t id;
    int32_t full_rows;  // rows of liquid already above the start
    int32_t row;        // where the liquid goes, relative to the start; -1 nowhere
  } cases[] = {
      {"water under an empty cell", 150, 0, 0},
      {"lava", 163, 0, 0},
      {"water under three full cells", 155, 3, 3},
      {"all eleven cells hold liquid", 150, 11, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // With full_rows 0 the last row is 99, below the first, so the loop writes nothing; with 3 it
    // fills rows 100 to 102 and the liquid is expected in row 103.
    water(103, 100, 103, 100 + c.full_rows - 1);
    MeshItem* it = drop(103, 100, c.id, 1, TRicht::oben);
    ASSERT_EQ(it->richt, TRicht::oben) << "the floor below keeps it going up";
    it->Mesh = nullptr;
    engine->Update();
    EXPECT_TRUE(group_items().empty()) << "it is gone";
    if (c.row >= 0) {
      // The cell holds the kind of liquid, not the item's id: 155 is stored as 150 and 163 as 160.
      EXPECT_EQ(levelliquid[cell_index(103, 100 + c.row)], c.id < 160 ? 150 : 160);
      // Just one cell is filled, so the one above it stays empty.
      EXPECT_EQ(levelliquid[cell_index(103, 100 + c.row + 1)], 0);
    }
    TearDown();
  }
}

TEST_F(Items, WaterAtTheTopOfTheWorldWritesNothingOutside) {
  // Water up to the top row leaves no empty cell, so a search upwards from row 2995 runs into the
  // end of the column.
  for (int32_t y = 2990; y < LEVEL_ROWS; ++y) levelliquid[cell_index(100, y)] = 150;
  // The player has to be near: a far item may freeze or expire, and an empty group would then
  // prove nothing about the liquid.
  p->y = 2992;
  MeshItem* it = drop(100, 2995, 150, 1, TRicht::oben);
  it->Mesh = nullptr;
  engine->Update();
  EXPECT_TRUE(group_items().empty());
  EXPECT_EQ(levelliquid[cell_index(101, 0)], 0) << "the next column's bottom is untouched";
  EXPECT_EQ(levelliquid[cell_index(101, 1)], 0);
  // These rows lie outside the patch that TearDown clears, so the test empties them itself.
  for (int32_t y = 2990; y < LEVEL_ROWS; ++y) levelliquid[cell_index(100, y)] = 0;
}

TEST_F(Items, ThrownSidewaysItSlidesToAWallOrStopsWhereItLands) {
  struct Case {
    const char* what;
    float y;
    float x_lo, x_hi;
  } cases[] = {
      {"along the floor to the wall", 100, 104.9f, 105.0f},
      {"from a cell up it lands and rests", 101, 103.5f, 104.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // The wall stands in column 106, so a slide along the floor ends just short of 105, the last
    // free column.
    fill(106, 100, 106, 102, 5);
    MeshItem* it = drop(103, c.y, 21, 1, TRicht::rechts);
    it->Mesh = nullptr;
    // 250 updates of 0.02 are five seconds, time enough for both cases to come to rest.
    for (int i = 0; i < 250; ++i) engine->Update();
    EXPECT_EQ(it->richt, TRicht::keine);
    EXPECT_GT(it->x, c.x_lo);
    EXPECT_LT(it->x, c.x_hi);
    EXPECT_FLOAT_EQ(it->y, 100);
    fill(106, 100, 106, 102, 0);
    TearDown();
  }
}

TEST_F(Items, WhatTouchesThePlayerIsPickedUp) {
  struct Case {
    const char* what;
    float dx, dy;
    int32_t id, amount;
    bool full, dying;
    bool stored;
  } cases[] = {
      {"at his feet", 0, 0.3f, 5, 3, false, false, true},
      {"at his knee", 0.6f, 0.5f, 1004, 1, false, false, true},
      {"beside him drifts in", -1.9f, 0, 21, 2, false, false, true},
      {"farther than 2 stays", 2.6f, 0, 21, 2, false, false, false},
      {"inventory full", 0, 0.3f, 5, 1, true, false, false},
      {"water is never picked up", 0, 0, 150, 1, false, false, false},
      {"a dying player takes nothing", 0, 0.3f, 5, 1, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.full) fill_inventory();
    lay(c.dx, c.dy, c.id, c.amount);
    if (c.dying) p->status = TStatus::sterben;
    for (int i = 0; i < 60; ++i) {
      engine->Update();
      // Set again after each update, so that he is still dying at every one of the 60.
      if (c.dying) p->status = TStatus::sterben;
    }
    EXPECT_EQ(item_total(c.id), c.stored ? c.amount : 0);
    // An item that is not stored has to be still lying there, not merely absent from the
    // inventory.
    EXPECT_EQ(group_items().empty(), c.stored);
    TearDown();
  }
}

TEST_F(Items, APickUpShowsItsTextOnlyWhenItIsStored) {
  // Has to come before the table, which reads the name of item 200 while it is being built.
  init_itemdata();
  struct Case {
    const char* what;
    int32_t id, amount;
    bool full, stored;
    std::string text;
    uint32_t colour;
    int32_t step;  // the tutorial's step afterwards
  } cases[] = {
      {"coins", 1001, 7, false, true, "+7", 0xFF00FF00, 1},
      {"a skill book", 1018, 1, false, true, "Mana+1", 0xFFFFFF00, 0},
      {"a tutorial block", 200, 1, false, true, item_def(200).name.str(), 0xFFAA6600, 1},
      {"a tutorial block, no room", 200, 1, true, false, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    // SetUp switches the tutorial off, so this has to follow it.
    tutorial = true;
    if (c.full) fill_inventory();
    const int32_t score = playerdata.score;
    MeshItem* it = lay(0, 0.3f, c.id, c.amount);
    for (int i = 0; i < 20; ++i) engine->Update();
    if (c.stored) {
      EXPECT_TRUE(group_items().empty());
      ASSERT_EQ(shown_texts().size(), 1u);
      EXPECT_EQ(shown_texts()[0].text, c.text);
      EXPECT_EQ(shown_texts()[0].colour, c.colour);
    } else {
      EXPECT_EQ(group_items().size(), 1u);
      // The item may be read only in this branch; once stored, it has left the group.
      EXPECT_EQ(it->ntyp, c.id);
      EXPECT_TRUE(shown_texts().empty()) << "twenty touches, no text";
    }
    EXPECT_EQ(tutorial_step, c.step);
    // Only what goes into the inventory scores.
    EXPECT_EQ(playerdata.score, score + (c.stored && (c.id < 1000 || c.id > 1002) ? 1 : 0));
    TearDown();
  }
}

TEST_F(Items, AFullInventoryStillTopsUpTheHeldStack) {
  fill_inventory();
  cursor_item = {5, 2};
  lay(0, 0.3f, 5, 3);
  engine->Update();
  // No slot is free, so the 3 can only join the 2 held at the cursor.
  EXPECT_EQ(cursor_item.count, 5);
  EXPECT_TRUE(group_items().empty()) << "nothing dropped again beside him";
}

TEST_F(Items, AnItemWithoutRoomIsTakenOnceRoomIsMade) {
  fill_inventory();
  lay(0, 0.3f, 5, 4);
  lay(10, 0, 5, 1);
  // Three refused touches first: being turned away must neither remove the item nor keep it from
  // being tried again.
  for (int i = 0; i < 3; ++i) engine->Update();
  ASSERT_EQ(group_items().size(), 2u);
  itemslots[7] = {};
  engine->Update();
  EXPECT_EQ(itemslots[7].id, 5);
  EXPECT_EQ(itemslots[7].count, 4);
  ASSERT_EQ(group_items().size(), 1u);  // the far one still lies
  EXPECT_FLOAT_EQ(group_items()[0]->x, p->x + 10);
}

TEST_F(Items, ThrownUpItIsNotPickedUpUntilItComesDown) {
  MeshItem* it = drop(p->x, p->y + 0.5f, 21, 1, TRicht::oben);
  it->Mesh = ball_mesh();
  ASSERT_EQ(it->richt, TRicht::oben);
  engine->Update();
  EXPECT_EQ(group_items().size(), 1u) << "still flying up";
  // Ends as soon as he has it; the limit of 100 updates keeps a failure from looping forever.
  for (int i = 0; i < 100 && !group_items().empty(); ++i) engine->Update();
  EXPECT_EQ(item_total(21), 1);
}

TEST_F(Items, FreeingTheActorsTakesWhatLies) {
  lay(10, 0, 5, 1);
  ASSERT_EQ(group_items().size(), 1u);
  engine->FreeItems();
  EXPECT_TRUE(group_items().empty());
  // Left on at the end: PlayerWorld::SetUp switches it off again for the next test.
  no_spawn = true;
  add_item(100, 100, 5, 1, TRicht::keine);
  EXPECT_TRUE(group_items().empty()) << "nothing is made while spawning is off";
}

}  // namespace
}  // namespace vdx::testing
