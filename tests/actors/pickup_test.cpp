// Items lying in the world reach the inventory through the player's own update.
#include <gtest/gtest.h>

#include <string>

#include "actors/group.h"
#include "character/inventory.h"
#include "player_fixture.h"
#include "actors/items.h"
#include "actors/player.h"
#include "actors/spells.h"

namespace vdx::testing {
namespace {

class Pickup : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    reset_inventory();
  }
  void TearDown() override {
    reset_inventory();
    PlayerWorld::TearDown();
  }
  static void fill_inventory() {
    for (size_t s = 0; s < 100; ++s) itemslots[s] = {3001, 1};
  }
};

TEST_F(Pickup, WhatLiesWithinReachIsStoredTheRestStays) {
  struct Case {
    const char* what;
    float dx, dy;
    int32_t id, amount;
    bool full, no_spawn, dying;
    bool stored;
  };
  const Case cases[] = {
      {"at his feet", 0, 0, 5, 3, false, false, false, true},
      {"beside and above", 1, 1, 1004, 1, false, false, false, true},
      {"just inside the reach", -1.45f, 0, 21, 2, false, false, false, true},
      {"just out of reach", 1.55f, 0, 21, 2, false, false, false, false},
      {"far below", 0, -3, 5, 1, false, false, false, false},
      {"inventory full", 0, 0, 5, 1, true, false, false, false},
      {"nothing is created", 0, 0, 5, 1, false, true, false, false},
      {"water is never picked up", 0, 0, 150, 1, false, false, false, false},
      {"a dying player takes nothing", 0, 0, 5, 1, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.full) fill_inventory();
    no_spawn = c.no_spawn;
    add_item(p->x + c.dx, p->y + c.dy, c.id, c.amount, TRicht::keine);
    no_spawn = false;
    EXPECT_EQ(lying_items.size(), c.no_spawn ? 0u : 1u);
    if (c.dying) p->status = TStatus::sterben;
    run(1);
    EXPECT_EQ(item_total(c.id), c.stored ? c.amount : 0);
    EXPECT_EQ(lying_items.empty(), c.stored || c.no_spawn);
    // The record of drops keeps every drop made, picked up or not.
    EXPECT_EQ(probe::drops.size(), c.no_spawn ? 0u : 1u);
    TearDown();
  }
}

// Within 2 of the player an item drifts to him: 1.6 cells a second sideways and down, 5 up.
TEST_F(Pickup, WhatLiesJustOutOfReachDriftsToThePlayer) {
  struct Case {
    const char* what;
    float dx, dy;
    int updates;  // by when it is his, at 50 updates a second; 0: never
  };
  const Case cases[] = {
      {"beside, right", 1.9f, 0, 25},
      {"beside, left", -1.9f, 0, 25},
      {"in the floor below", 1.06f, -1.4f, 12},
      {"above", 0.5f, 1.9f, 25},
      {"farther than 2", 2.1f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    add_item(p->x + c.dx, p->y + c.dy, 21, 1, TRicht::keine);
    run(1);
    ASSERT_EQ(lying_items.size(), 1u) << "out of reach at first";
    run(c.updates ? c.updates : 100);
    EXPECT_EQ(item_total(21), c.updates ? 1 : 0);
    if (!c.updates) {
      EXPECT_FLOAT_EQ(lying_items.at(0).x, p->x + c.dx) << "it stays where it lies";
    }
    TearDown();
  }
}

TEST_F(Pickup, AnItemWithoutRoomIsTakenOnceRoomIsMade) {
  fill_inventory();
  add_item(p->x, p->y, 5, 4, TRicht::keine);
  add_item(p->x + 10, p->y, 5, 1, TRicht::keine);
  run(3);
  ASSERT_EQ(lying_items.size(), 2u);
  itemslots[7] = {};
  run(1);
  EXPECT_EQ(itemslots[7].id, 5);
  EXPECT_EQ(itemslots[7].count, 4);
  ASSERT_EQ(lying_items.size(), 1u);  // the far one still lies
  EXPECT_FLOAT_EQ(lying_items[0].x, p->x + 10);
}

TEST_F(Pickup, AFullInventoryStillTopsUpTheHeldStack) {
  fill_inventory();
  cursor_item = {5, 2};
  add_item(p->x, p->y, 5, 3, TRicht::keine);
  run(1);
  EXPECT_EQ(cursor_item.count, 5);
  EXPECT_TRUE(lying_items.empty());
  EXPECT_EQ(probe::drops.size(), 1u);  // nothing dropped again beside him
}

TEST_F(Pickup, ResetClearsWhatLies) {
  add_item(p->x + 10, p->y, 5, 1, TRicht::keine);
  ASSERT_EQ(lying_items.size(), 1u);
  reset_items();
  reset_spells();
  player = nullptr;
  no_spawn = false;
  EXPECT_TRUE(lying_items.empty());
  EXPECT_TRUE(probe::drops.empty());
  // Freeing the world's actors at the end of a game takes what lies with them.
  add_item(p->x + 10, p->y, 5, 1, TRicht::keine);
  engine->FreeItems();
  EXPECT_TRUE(lying_items.empty());
  EXPECT_EQ(probe::drops.size(), 1u);
}

}  // namespace
}  // namespace vdx::testing
