// The tool work of the player's hand, call by call, on a small patch of grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "support/harness.h"
#include "support/drops.h"
#include "actors/group.h"
#include "actors/items.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/player.h"
#include "screens/cursor.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "story/awards.h"
#include "story/history.h"
#include "story/tutorial.h"
#include "world/arcade.h"
#include "world/billboards.h"
#include "world/browsers.h"
#include "world/containers.h"
#include "world/effects.h"
#include "world/falling.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"
#include "world_fixture.h"
#include "actors/monsters.h"

namespace vdx::test {
namespace {

// Fixture for calls to Mouseaction on a cleared patch of the global grid. The player stands at (X,
// Y) on a floor of block 5; a case sets cells, hand, cursormode and aim, makes one call through
// left or right, then reads the grid, the drops and the globals. All of that state is shared by
// the whole program, so SetUp resets it and TearDown puts back the landscape tables and the cells.
class Tools : public ::testing::Test {
 protected:
  static constexpr int32_t X = 500, Y = 500;

  // Cases call SetUp again for a fresh patch: what the last one changed goes back first.
  void SetUp() override {
    // patch_ is set when a case calls SetUp itself. Without this step the new Patch would be built
    // while the old one still lives: it would save the changed cells as originals, and the old
    // one's destructor would then write over the fresh patch.
    if (patch_) TearDown();
    patch_ = std::make_unique<Patch>(X - 40, Y - 40, X + 40, Y + 60);
    saved_starts_ = landscape_starts;
    saved_width_ = landscape_width;
    // The end is X + 41 because the range is half-open: the 81 columns X - 40 to X + 40 are saved,
    // the same ones the loop below changes.
    saved_height_.assign(levelheight + X - 40, levelheight + X + 41);
    // A surface 100 rows up keeps digging at Y far from it, so no potatoes turn up among the drops
    // that other cases count. The potato case lowers the surface for its one column.
    for (int32_t x = X - 40; x <= X + 40; ++x) levelheight[x] = Y + 100;
    vdx::test::reset_screen_state();
    reset_inventory();
    reset_playerdata();
    // Drops, spawning, buffs; player := null.
    reset_items();
    reset_spells();
    player = nullptr;
    no_spawn = false;
    reset_particles();
    reset_awards();
    reset_item_screens();
    reset_weather();
    new_portal_x = new_portal_y = 0;
    reset_containers();
    reset_mouseaction();
    player_screen_x = player_screen_y = 0;
    portal_target = {0, 0};
    reset_arcade();
    target_cell_x = target_cell_y = -1;
    reset_buttons();
    dig_shake = dig_effect_timer = 0;
    for (auto& d : dayhistory) d.fill(0);
    // Day 1 picks the row of dayhistory that day() reads; the two must stay the same.
    playerdata.day = 1;
    playerdata.mana = 10;
    playerdata.equipment[eq_pickaxe] = {2001, 1};
    // A fixed seed makes each case draw the same numbers on each run, and again after each SetUp.
    randseed = 99;
    frametime = 0.02;
    framefactor = 0.05f;
    screen_state = SCREEN_GAME;
    hero_ = MeshPlayer{};
    hero_.x = X;
    hero_.y = Y;
    hero_.status = TStatus::Stehen;
    hero_.nMana = 5;
    // player points into the fixture itself, so TearDown sets it to null before hero_ is gone.
    player = &hero_;
    cursor_in_reach = true;
    selected_slot = -1;
    // The floor lies one row below the player. Cells in row Y have ground under them, while a cell
    // such as Y + 3 has none; the placement cases rely on both.
    for (int32_t x = X - 40; x <= X + 40; ++x) set_map(x, Y - 1, 5);
  }
  void TearDown() override {
    player = nullptr;
    landscape_starts = saved_starts_;
    landscape_width = saved_width_;
    std::copy(saved_height_.begin(), saved_height_.end(), levelheight + X - 40);
    patch_.reset();
  }
  // The offset counts cells from the player: aim(1, 0) means the cell (X + 1, Y), and aim(-1, 0)
  // the one on the left.
  void aim(int32_t dx, int32_t dy) {
    hero_.nmousex = float(dx);
    hero_.nmousey = float(dy);
  }
  static int32_t at(int32_t x, int32_t y) { return levelmap[cell_index(x, y)]; }
  static int32_t back_of(int32_t x, int32_t y) { return levelback[cell_index(x, y)]; }
  // Counts the drops on the ground, not the amounts they hold.
  static int32_t drops_of(int32_t id) {
    const std::vector<Drop> all = drops();
    return int32_t(std::count_if(all.begin(), all.end(), [&](const Drop& d) { return d.typ == id; }));
  }
  static int32_t day(int32_t k) { return dayhistory[1][size_t(k)]; }
  // One left-button call with the given hold value.
  void left(float hold) {
    // The hold value stands for the time the button has been down, so one call can test any stage
    // of the work without running frames. The -1 means that no action bar slot takes part; cases
    // for a slot pass its index and set isFClicked instead.
    hero_.isLeftClicked = hold;
    Mouseaction(true, -1);
  }
  void right(float hold) {
    hero_.isRightClicked = hold;
    Mouseaction(false, -1);
  }

  std::unique_ptr<Patch> patch_;
  std::array<int32_t, 8> saved_starts_{};
  int32_t saved_width_ = 0;
  // Starts at column X - 40, so index 0 belongs to that column and not to column 0.
  std::vector<int32_t> saved_height_;
  MeshPlayer hero_;
};

// A block breaks once mining / 3 + hold reaches its work time W. Block 1 has W = 1.75: a hold of
// 1.0 gives a progress of 0.571, 1.8 breaks it, and with Mining 3 the sum 1 + 1.0 = 2 is enough on
// the first press. Pickaxe 2002 takes a third off the 2.625 of block 5, and the 2.2917 left is
// still more than a hold of 2.2.
TEST_F(Tools, WorkTimesByBlockPickaxeAndMining) {
  struct Case {
    uint8_t cell;
    int32_t pickaxe, mining;
    float hold;
    bool breaks;
    float W;  // the work time the progress shows, when the block holds
  } cases[] = {
      {1, 2001, 0, 1.0f, false, 1.75f},
      {1, 2001, 0, 1.8f, true, 0},
      {1, 2001, 3, 1.0f, true, 0},  // a fresh press with Mining 3 breaks mud at once
      {11, 2001, 0, 1.7f, false, 1.75f},
      {5, 2001, 0, 2.6f, false, 2.625f},
      {6, 2001, 0, 2.65f, true, 0},
      {5, 2002, 0, 2.2f, false, 2.625f - 1.0f / 3},
      {5, 2004, 0, 1.7f, true, 0},
      {12, 2001, 0, 3.4f, false, 3.5f},
      {12, 2001, 0, 3.6f, true, 0},
      {1, 0, 5, 50.0f, false, 1.75f + 667},  // no pickaxe: nothing breaks
  };
  for (const Case& c : cases) {
    SetUp();
    set_map(X + 1, Y, c.cell);
    // An empty equipment slot has count 0 as well as id 0. That case adds 667 to the work time, so
    // a hold of 50 with Mining 5 shows only 51.667 / 668.75, about 0.077.
    playerdata.equipment[eq_pickaxe] = {c.pickaxe, c.pickaxe ? 1 : 0};
    playerdata.mining = c.mining;
    cursormode = 102;
    aim(1, 0);
    left(c.hold);
    const std::string what = std::to_string(c.cell) + " " + std::to_string(c.pickaxe) + " " +
                             std::to_string(c.hold);
    EXPECT_EQ(at(X + 1, Y), c.breaks ? 0 : c.cell) << what;
    EXPECT_EQ(hero_.status, TStatus::graben) << what;
    EXPECT_EQ(hero_.richt, TRicht::rechts) << what;
    if (c.breaks) {
      EXPECT_FLOAT_EQ(action_progress, 0) << what;
      EXPECT_FLOAT_EQ(hero_.isLeftClicked, 1) << what;  // the next block starts afresh
      EXPECT_FLOAT_EQ(dig_shake, 0) << what;
    } else {
      EXPECT_NEAR(action_progress, (float(c.mining) / 3 + c.hold) / c.W, 1e-5) << what;
      EXPECT_FLOAT_EQ(dig_shake, 1) << what;
      EXPECT_TRUE(drops().empty()) << what;
    }
  }
}

// For each block: the item that drops, the side it flies to, and the counters it moves. day(10)
// counts metal and day(11) the plainly dug blocks; ore and coal leave day(11) alone and give 5
// experience instead.
TEST_F(Tools, WhatADugBlockDrops) {
  struct Case {
    int32_t dx;
    uint8_t cell, above;
    int32_t drop;  // 0: none
    TRicht dir;
    int32_t metal, dug, xp;
    uint8_t above_after;
  } cases[] = {
      {1, 15, 0, 1, TRicht::links, 0, 0, 0, 0},      // grass always drops its mud to the left
      {-1, 16, 0, 1, TRicht::links, 0, 0, 0, 0},
      {1, 8, 0, 1007, TRicht::rechts, 1, 0, 5, 0},   // ore flies away from the player
      {-1, 8, 0, 1007, TRicht::links, 1, 0, 5, 0},
      {1, 6, 0, 1005, TRicht::rechts, 0, 0, 5, 0},   // coal is no metal
      {1, 5, 31, 5, TRicht::rechts, 0, 1, 0, 0},     // the stair above goes without a drop
      {1, 33, 0, 0, TRicht::rechts, 0, 1, 0, 0},     // a stair goes without a drop
      {-1, 3, 12, 3, TRicht::links, 0, 1, 0, 12},
  };
  for (const Case& c : cases) {
    SetUp();
    set_map(X + c.dx, Y, c.cell);
    // The cell above shows what loses its hold: stair 31 vanishes together with the block under
    // it, while block 12 stays.
    set_map(X + c.dx, Y + 1, c.above);
    cursormode = 102;
    aim(c.dx, 0);
    // A hold of 100 is far beyond the work times of these blocks, so one call breaks them and the
    // case is about the result only.
    left(100);
    const std::string what = std::to_string(c.cell);
    EXPECT_EQ(at(X + c.dx, Y), 0) << what;
    EXPECT_EQ(at(X + c.dx, Y + 1), c.above_after) << what;
    if (c.drop) {
      ASSERT_EQ(drops().size(), 1u) << what;
      EXPECT_EQ(drops()[0].typ, c.drop) << what;
      EXPECT_EQ(drops()[0].amount, 1) << what;
      EXPECT_EQ(drops()[0].richt, c.dir) << what;
      EXPECT_FLOAT_EQ(drops()[0].x, float(X + c.dx)) << what;
    } else {
      EXPECT_TRUE(drops().empty()) << what;
    }
    EXPECT_EQ(day(10), c.metal) << what;
    EXPECT_EQ(day(11), c.dug) << what;
    EXPECT_EQ(playerdata.experience, c.xp) << what;
  }
  // The border rock shakes but never breaks.
  SetUp();
  set_map(X + 1, Y, 17);
  cursormode = 102;
  aim(1, 0);
  left(1000);
  EXPECT_EQ(at(X + 1, Y), 17);
  EXPECT_EQ(day(11), 0);
}

// Digs the same mud cell 300 times, with the surface by turns 2 and 3 rows above it. Only the 150
// odd rounds can give a potato. About 50 are expected there, and the bounds 25 and 80 leave more
// than four standard deviations on either side.
TEST_F(Tools, PotatoesOnlyNearTheSurface) {
  int near = 0, far = 0;
  for (int i = 0; i < 300; ++i) {
    // Only the drops are cleared between rounds. SetUp would set randseed back to 99, and the
    // rounds would then repeat the same draws instead of giving a spread.
    clear_drops();
    set_map(X + 1, Y, 1);
    levelheight[X + 1] = i % 2 ? Y + 2 : Y + 3;  // within 3 rows, or just not
    cursormode = 102;
    aim(1, 0);
    left(100);
    const int32_t potatoes = drops_of(1104);
    (i % 2 ? near : far) += potatoes;
    if (potatoes) {
      EXPECT_FLOAT_EQ(drops()[0].y, Y + 0.25f);
      // Thrown up, or to a side when nothing holds it from below.
      EXPECT_NE(drops()[0].richt, TRicht::keine);
      EXPECT_NE(drops()[0].richt, TRicht::unten);
    }
  }
  EXPECT_EQ(far, 0);
  EXPECT_GT(near, 25);   // one in three of 150
  EXPECT_LT(near, 80);
}

// Starting to dig moves a held stack into the inventory. The hold of 1 is below the 2.625 that
// block 5 needs, so nothing is dug here and the item counts show the move alone.
TEST_F(Tools, ABlockInTheHandGoesBackBeforeDigging) {
  cursor_item = {1, 5};
  set_map(X + 1, Y, 5);
  cursormode = 102;
  aim(1, 0);
  left(1);
  EXPECT_EQ(cursor_item.count, 0);
  EXPECT_EQ(item_total(1), 5);  // neither lost nor counted twice
  // With no room it stays in the hand.
  SetUp();
  // Each slot holds another item, so item 1 finds neither an empty slot nor a stack of its own to
  // join.
  for (int k = 0; k < inventory_slots; ++k) itemslots[size_t(k)] = {21, 998};
  cursor_item = {1, 5};
  set_map(X + 1, Y, 5);
  cursormode = 102;
  aim(1, 0);
  left(1);
  EXPECT_EQ(cursor_item, (TItemSlot{1, 5}));
}

// Cutting back cell 14 takes 3.5, and 5.25 with item 220 in the hand, one and a half times as
// long. So 3.6 is enough with an empty hand, while 5.0 with item 220 shows a progress of 0.952 and
// leaves the cell standing.
TEST_F(Tools, CuttingWorkTimesAndLooseBackCells) {
  struct Case {
    int32_t hand;
    uint8_t back, right_back;
    float hold;
    float W;
    int32_t drop;
  } cases[] = {
      {0, 14, 0, 1.0f, 3.5f, 0},
      {0, 14, 0, 3.6f, 3.5f, 14},
      {220, 14, 0, 5.0f, 5.25f, 0},
      {220, 14, 0, 5.3f, 5.25f, 14},
      {0, 0, 3, 3.6f, 3.5f, 3},   // a loose neighbour comes down at the cursor's cell
      {0, 0, 7, 9.0f, 0, 0},      // nothing loose: no progress, nothing comes down
  };
  for (const Case& c : cases) {
    SetUp();
    set_back(X + 1, Y, c.back);
    set_back(X + 2, Y, c.right_back);
    cursor_item = {c.hand, c.hand ? 1 : 0};
    cursormode = 103;
    // An odd starting value tells a call that leaves the progress alone from one that sets it to
    // 0: the case with nothing loose must still show 0.77.
    action_progress = 0.77f;
    aim(1, 0);
    left(c.hold);
    const std::string what = std::to_string(c.hand) + " " + std::to_string(c.hold);
    EXPECT_EQ(hero_.status, TStatus::faellen) << what;
    if (c.drop) {
      ASSERT_EQ(drops().size(), 1u) << what;
      EXPECT_EQ(drops()[0].typ, c.drop) << what;
      EXPECT_FLOAT_EQ(drops()[0].x, float(X + 1)) << what;
      EXPECT_EQ(back_of(X + 1, Y), 0) << what;
      // The neighbour's own cell is emptied, although its drop lies at the cursor's cell X + 1.
      if (c.right_back) {
        EXPECT_EQ(back_of(X + 2, Y), 0) << what;
      }
      EXPECT_FLOAT_EQ(action_progress, 0) << what;
    } else if (c.W > 0) {
      EXPECT_NEAR(action_progress, c.hold / c.W, 1e-5) << what;
      EXPECT_TRUE(drops().empty()) << what;
    } else {
      EXPECT_FLOAT_EQ(action_progress, 0.77f) << what;
      EXPECT_TRUE(drops().empty()) << what;
      EXPECT_EQ(back_of(X + 2, Y), c.right_back) << what;
    }
  }
}

// One cut at the foot brings down the whole trunk, the 190 cells directly beside it and perhaps
// some fruit. The landscape zone of the column decides which wood and which fruit fall: zone index
// 6 changes the wood, 2 and 7 the fruit.
TEST_F(Tools, FellingYieldByZone) {
  struct Case {
    int32_t zone_start_index;  // which landscape start holds the column, -1 none
    int32_t wood, fruit;
  } cases[] = {{-1, 1004, 1103}, {6, 5, 1103}, {2, 1004, 1106}, {7, 1004, 1105}};
  for (const Case& c : cases) {
    SetUp();
    landscape_starts = {};
    landscape_width = 100;
    // Columns below 200 lie in the snow zone of an empty table: move every start away.
    for (auto& s : landscape_starts) s = 9000;
    // With a width of 100 the zone covers columns from X - 50 to about X + 50, which takes in the
    // trunk at X + 1.
    if (c.zone_start_index >= 0) landscape_starts[size_t(c.zone_start_index)] = X - 50;
    const int32_t cx = X + 1;
    // Twelve trunk cells with a gap in the column, a 13th beyond the reach of the walk.
    for (int32_t i = 0; i <= 12; ++i)
      if (i != 6) set_back(cx, Y + i, 220 + i % 3);
    set_back(cx, Y + 31, 220);
    set_back(cx + 1, Y + 2, 190);
    set_back(cx - 1, Y + 3, 190);
    set_back(cx + 1, Y + 9, 190);
    set_back(cx + 2, Y + 9, 190);  // not beside the trunk
    cursormode = 103;
    aim(1, 0);
    // An empty hand needs 3.5 to cut, so 4 fells the tree in one call.
    left(4);
    EXPECT_EQ(drops_of(c.wood), 12) << c.wood;
    EXPECT_EQ(drops_of(190), 3);
    const int32_t fruit = drops_of(c.fruit);
    EXPECT_LE(fruit, 2);
    // 12 wood and 3 side pieces make 15. Checking the total as well rules out drops of any other
    // kind, such as the wood of another zone.
    EXPECT_EQ(int32_t(drops().size()), 15 + fruit);
    for (const auto& d : drops()) {
      // Thrown up, or to a side when nothing holds it from below.
      EXPECT_NE(d.richt, TRicht::keine);
      EXPECT_NE(d.richt, TRicht::unten);
      // Fruit comes only from the 6th and the 12th row of the column, which is why there can be
      // two at most.
      if (d.typ == c.fruit) {
        EXPECT_TRUE(d.y == Y + 5 || d.y == Y + 11) << d.y;
      }
    }
    for (int32_t i = 0; i <= 12; ++i) EXPECT_EQ(back_of(cx, Y + i), 0) << i;
    EXPECT_EQ(back_of(cx, Y + 31), 220);
    EXPECT_EQ(back_of(cx + 2, Y + 9), 190);
    EXPECT_EQ(playerdata.trees_felled, 1);
    EXPECT_EQ(day(5), 12);
    // Two experience points for each of the 12 trunk cells. The gap at row 6 adds nothing, and the
    // tree counts once however tall it is.
    EXPECT_EQ(playerdata.experience, 24);
    EXPECT_FLOAT_EQ(dig_effect_timer, 0);
  }
}

TEST_F(Tools, NoReadOrWriteLeavesTheGrid) {
  // A tree in the world's last column, up to its top row, with lianas on its left.
  const int32_t cx = LEVEL_COLS - 1, top = LEVEL_ROWS - 1;
  // A second patch, far from the fixture's own. It is destroyed at the end of the case, before
  // TearDown, and shares no cells with the other, so the order of the two does not matter.
  Patch corner(cx - 6, top - 20, cx, top);
  for (int32_t y = top - 14; y <= top; ++y) set_back(cx, y, 225);
  set_back(cx - 1, top, 190);
  hero_.x = float(cx - 2);
  hero_.y = float(top - 14);
  cursormode = 103;
  aim(2, 0);
  left(4);
  // Rows top - 14 to top are 15 trunk cells. The walk up must end at the last row, and the search
  // beside the trunk must leave out the column to the right, which does not exist.
  EXPECT_EQ(drops_of(1004), 15);
  EXPECT_EQ(drops_of(190), 1);
  // The cursor beyond every edge: nothing is dug, cut, laid or placed, nothing is used up.
  const struct {
    float x, y;
    int32_t dx, dy;
  } beyond[] = {{float(cx), 100, 3, 0}, {1, 100, -4, 0}, {100, 1, 0, -5}, {100, float(top), 0, 6}};
  for (const auto& b : beyond) {
    clear_drops();
    hero_.x = b.x;
    hero_.y = b.y;
    hero_.status = TStatus::Stehen;
    aim(b.dx, b.dy);
    for (int32_t mode : {102, 103, 109, 110}) {
      cursormode = mode;
      for (int32_t id : {21, 41}) {
        reset_inventory();
        cursor_item = {id, 3};
        // Without a fresh press a placement would be refused for that reason alone, and the case
        // would say nothing about the edge.
        input_released = true;
        left(100);
        EXPECT_EQ(item_total(id), 3) << mode << " " << id;  // digging puts it back only
      }
      cursor_item = {};
      right(100);
    }
    EXPECT_TRUE(drops().empty());
  }
}

// A slot key moves a stack between hand and slot. Taking into an empty hand and putting into an
// empty slot wait until slot_delay is 0 and then set it to 0.5; adding and swapping ignore the
// delay and leave it as it is. Adding gathers the stack in the hand: 2 + 3 gives 5 there and an
// empty slot.
TEST_F(Tools, StackMovesBetweenTheHandAndASlot) {
  struct Case {
    const char* name;
    TItemSlot hand, slot;
    float delay;
    TItemSlot hand_after, slot_after;
    int32_t selected_after, use_after;
    float delay_after;
  } cases[] = {
      {"take", {}, {21, 3}, 0, {21, 3}, {}, 2, 2, 0.5f},
      {"take too soon", {}, {21, 3}, 0.3f, {}, {21, 3}, 2, 2, 0.3f},
      {"add", {21, 2}, {21, 3}, 0.3f, {21, 5}, {}, 2, 2, 0.3f},
      {"swap", {5, 2}, {21, 3}, 0.3f, {21, 3}, {5, 2}, 2, 2, 0.3f},
      {"put", {21, 2}, {}, 0, {}, {21, 2}, -1, -1, 0.5f},
      {"put too soon", {21, 2}, {}, 0.3f, {21, 2}, {}, 2, 2, 0.3f},
  };
  for (const Case& c : cases) {
    SetUp();
    cursor_item = c.hand;
    itemslots[2] = c.slot;
    slot_delay = c.delay;
    // Neither outcome of the cases is 5, so the check proves that the call wrote the selection:
    // slot 2, or -1 after a put.
    selected_slot = 5;
    use_slot = -1;
    hero_.isFClicked = 1;
    Mouseaction(true, 2);
    EXPECT_EQ(cursor_item, c.hand_after) << c.name;
    EXPECT_EQ(itemslots[2].count, c.slot_after.count) << c.name;
    // An emptied slot is judged by its count alone; its id may keep any value.
    if (c.slot_after.count) {
      EXPECT_EQ(itemslots[2].id, c.slot_after.id) << c.name;
    }
    EXPECT_EQ(selected_slot, c.selected_after) << c.name;
    EXPECT_EQ(use_slot, c.use_after) << c.name;
    EXPECT_FLOAT_EQ(slot_delay, c.delay_after) << c.name;
  }
}

// A placement uses up the press: it sets the hold to -1 and clears input_released and mouse_down.
// Until input_released is true again, later calls with any hold place nothing.
TEST_F(Tools, OnePlacementPerPress) {
  cursor_item = {21, 5};
  cursormode = 109;
  input_released = true;
  mouse_down = true;
  aim(1, 0);
  left(1);
  EXPECT_EQ(at(X + 1, Y), 21);
  EXPECT_EQ(cursor_item.count, 4);
  EXPECT_FLOAT_EQ(hero_.isLeftClicked, -1);
  EXPECT_FALSE(input_released);
  EXPECT_FALSE(mouse_down);
  EXPECT_EQ(playerdata.score, 1);
  EXPECT_EQ(hero_.status, TStatus::bauen);
  // Held on: no second block, wherever the cursor goes.
  aim(2, 0);
  for (float hold : {1.0f, 2.0f, 5.0f}) left(hold);
  EXPECT_EQ(at(X + 2, Y), 0);
  EXPECT_EQ(cursor_item.count, 4);
  // The next press places the next one.
  input_released = true;
  left(1);
  EXPECT_EQ(at(X + 2, Y), 21);
  EXPECT_EQ(cursor_item.count, 3);
  // The last piece empties the hand.
  cursor_item = {21, 1};
  input_released = true;
  aim(3, 0);
  left(1);
  // The whole slot is compared, so the id must be cleared too and not just the count.
  EXPECT_EQ(cursor_item, TItemSlot{});
}

// Some blocks need more than a cell in the grid. The containers 112 and 128 get an empty record,
// 102 stores its cell as the target, and 118 stores its cell as the new portal and asks for a name
// with one button on screen. A refused placement uses up no item.
TEST_F(Tools, WhatAPlacementSetsUp) {
  struct Case {
    int32_t item;
    bool ground;  // standing ground below the cell
    bool placed;
  } cases[] = {
      {112, false, false},  // a chest needs ground
      {112, true, true},   {128, true, true},  {102, true, true},
      {118, true, true},   {1004, true, false},  // wood is no block
  };
  for (const Case& c : cases) {
    SetUp();
    // Row Y rests on the floor. Row Y + 3 has an empty cell below it, which makes the chest fail.
    const int32_t cy = c.ground ? Y : Y + 3;
    cursor_item = {c.item, 2};
    cursormode = 109;
    input_released = true;
    aim(1, cy - Y);
    left(1);
    const std::string what = std::to_string(c.item);
    EXPECT_EQ(at(X + 1, cy), c.placed ? c.item : 0) << what;
    EXPECT_EQ(cursor_item.count, c.placed ? 1 : 2) << what;
    if (!c.placed) continue;
    if (c.item == 112 || c.item == 128) {
      // SetUp has cleared the containers, so the first new record is number 1.
      EXPECT_EQ(containers[1].kind, c.item) << what;
      EXPECT_EQ(containers[1].x, X + 1) << what;
      EXPECT_TRUE(is_containerempty(X + 1, cy)) << what;
    }
    if (c.item == 102) {
      EXPECT_EQ(target_cell_x, X + 1);
      EXPECT_EQ(target_cell_y, cy);
    }
    if (c.item == 118) {
      EXPECT_TRUE(portal_naming);
      EXPECT_EQ(new_portal_x, X + 1);
      EXPECT_EQ(new_portal_y, cy);
      EXPECT_EQ(button_count, 1);
    }
  }
}

// Because the delay refuses the move to the hand, the same key press places one piece straight
// from the slot: 2 becomes 1. The press is then used up by the key's own hold value, isFClicked,
// and not by isLeftClicked.
TEST_F(Tools, AnActionBarKeyPlacesFromItsSlot) {
  itemslots[3] = {21, 2};
  slot_delay = 0.3f;  // the stack stays in its slot
  cursormode = 109;
  input_released = true;
  aim(1, 0);
  hero_.isFClicked = 1;
  Mouseaction(true, 3);
  EXPECT_EQ(at(X + 1, Y), 21);
  EXPECT_EQ(itemslots[3].count, 1);
  EXPECT_FLOAT_EQ(hero_.isFClicked, -1);
}

// The first call leaves the player in the state bauen, which halves the time for the next one. A
// hold of 0.9 fails and 0.6 then succeeds, so the full time lies above 0.9 and is at most 1.2.
TEST_F(Tools, BackWallsAreNeverLaidOverAnother) {
  cursor_item = {40, 3};
  aim(1, 1);
  left(0.9f);  // short of the work time of a first wall
  EXPECT_EQ(back_of(X + 1, Y + 1), 0);
  EXPECT_EQ(hero_.status, TStatus::bauen);
  EXPECT_FLOAT_EQ(action_timer, 2);
  left(0.6f);  // building already: half the time
  EXPECT_EQ(back_of(X + 1, Y + 1), 40);
  EXPECT_EQ(cursor_item.count, 2);
  cursor_item = {45, 2};
  // A hold of 5 is ample, so it is the wall already there that stops wall 45, and no piece is used
  // up.
  left(5);
  EXPECT_EQ(back_of(X + 1, Y + 1), 40);
  EXPECT_EQ(cursor_item.count, 2);
}

// Each kind of thing has its own cursormode and button: bed, station and chest come down with the
// right button, the door with the left. An open door, cell 210, drops item 104, not its own cell
// number.
TEST_F(Tools, TakingDown) {
  struct Case {
    const char* name;
    uint8_t cell;
    int32_t mode;
    bool use_left;
    float hold;
    bool full;  // the container holds something
    int32_t drop;
  } cases[] = {
      {"bed at once", 106, 106, false, 0.1f, false, 106},
      {"station not yet", 108, 108, false, 1, false, 0},
      {"station after its time", 108, 108, false, 3.6f, false, 108},
      {"station, left button", 108, 108, true, 5, false, 0},
      {"full chest", 112, 111, false, 5, true, 0},
      {"empty chest", 112, 111, false, 5, false, 112},
      {"open door", 210, 110, true, 5, false, 104},
  };
  for (const Case& c : cases) {
    SetUp();
    set_map(X + 1, Y, c.cell);
    if (c.cell == 112) {
      // The chest needs a container record besides its cell, since the record decides whether it
      // counts as empty. Two pieces in slot 3 are enough to block the removal.
      const int32_t r = add_container(X + 1, Y, 112, true);
      if (c.full) containers[size_t(r)].slots[3] = {1004, 2};
    }
    cursormode = c.mode;
    mouse_down = true;
    aim(1, 0);
    if (c.use_left) left(c.hold);
    else right(c.hold);
    // Cases without a drop look for item 0 and expect none, and the cell must then be unchanged.
    EXPECT_EQ(drops_of(c.drop), c.drop ? 1 : 0) << c.name;
    EXPECT_EQ(at(X + 1, Y), c.drop ? 0 : c.cell) << c.name;
    if (c.full) {
      EXPECT_EQ(msg_line1, "This container must be empty before you remove it");
      EXPECT_FLOAT_EQ(msg_timer, 5);
    }
    if (c.drop) {
      EXPECT_FALSE(mouse_down) << c.name;
      EXPECT_FLOAT_EQ(c.use_left ? hero_.isLeftClicked : hero_.isRightClicked, 0) << c.name;
    }
    if (c.drop == 112) {
      EXPECT_EQ(containers[1].kind, 0);  // its record is free again
    }
  }
  // On a stair the first block beside it comes down instead.
  SetUp();
  set_map(X + 1, Y, 31);
  set_map(X + 2, Y, 21);
  set_map(X + 1, Y + 1, 100);
  cursormode = 110;
  aim(1, 0);
  left(5);
  EXPECT_EQ(at(X + 1, Y), 31);
  EXPECT_EQ(at(X + 2, Y), 0);
  EXPECT_EQ(at(X + 1, Y + 1), 100);
  ASSERT_EQ(drops().size(), 1u);
  EXPECT_EQ(drops()[0].typ, 21);
  // The drop lies at the neighbour's own column X + 2 and not at the cursor, unlike a loose back
  // cell that is cut.
  EXPECT_FLOAT_EQ(drops()[0].x, float(X + 2));
}

// Plant 175 shares mode 103 with cutting, yet comes off at a hold of 1, where a back cell would
// need 3.5. It counts in day(6) and gives 2 experience.
TEST_F(Tools, PickingNeedsNoHoldTime) {
  set_map(X - 1, Y, 175);
  cursormode = 103;
  aim(-1, 0);
  left(1);
  EXPECT_EQ(at(X - 1, Y), 0);
  ASSERT_EQ(drops().size(), 1u);
  EXPECT_EQ(drops()[0].typ, 175);
  EXPECT_EQ(drops()[0].richt, TRicht::oben);
  EXPECT_EQ(day(6), 1);
  EXPECT_EQ(playerdata.experience, 2);
  EXPECT_EQ(hero_.status, TStatus::faellen);
  EXPECT_EQ(hero_.richt, TRicht::links);
  // Not in fight mode.
  SetUp();
  set_map(X - 1, Y, 175);
  cursormode = 103;
  fightmode = true;
  aim(-1, 0);
  left(1);
  EXPECT_EQ(at(X - 1, Y), 175);
}

// One call while flying lifts the player by 0.08 and costs 0.0025 mana. With 0.04 mana left, or a
// block three rows above the player's own, the flight ends in a fall: the height stays as it was
// and the gauge goes to 0.
TEST_F(Tools, TheBroomFliesWhileTheManaLasts) {
  struct Case {
    const char* name;
    float mana;
    bool head_blocked, flying;
    TStatus expect;
  } cases[] = {
      {"takes off", 5, false, false, TStatus::fliegen},
      {"keeps flying", 5, false, true, TStatus::fliegen},
      {"out of mana", 0.04f, false, true, TStatus::fallen},
      {"head against a block", 5, true, true, TStatus::fallen},
  };
  for (const Case& c : cases) {
    SetUp();
    cursor_item = {1200, 1};
    hero_.nMana = c.mana;
    hero_.status = c.flying ? TStatus::fliegen : TStatus::Stehen;
    flight_gauge = 0.3f;
    if (c.head_blocked) set_map(X, Y + 3, 5);
    left(1);
    EXPECT_EQ(hero_.status, c.expect) << c.name;
    if (c.expect == TStatus::fliegen) {
      EXPECT_FLOAT_EQ(hero_.y, Y + 0.08f) << c.name;
      EXPECT_FLOAT_EQ(hero_.nMana, c.mana - 0.0025f) << c.name;
      // The gauge shows the mana from before this call's cost: 5 / 11, not 4.9975 / 11.
      EXPECT_FLOAT_EQ(flight_gauge, c.mana / 11) << c.name;
      EXPECT_FLOAT_EQ(spell_cooldown, 1) << c.name;
    } else {
      EXPECT_FLOAT_EQ(hero_.y, Y) << c.name;
      EXPECT_FLOAT_EQ(flight_gauge, c.flying ? 0 : 0.3f) << c.name;  // a flight ends
    }
  }
}

// With a wearable in the hand a left click opens screen 29, with its title and a single quit
// button, and closes the overview.
TEST_F(Tools, AWearableInHandOpensTheEquipment) {
  cursor_item = {2002, 1};
  playerdata.trees_felled = 10;  // the action checks the awards first
  overview = true;
  left(1);
  EXPECT_EQ(screen_state, 29);
  EXPECT_FALSE(overview);
  EXPECT_EQ(screentexts[0], "Equipment & Arming");
  ASSERT_EQ(button_count, 1);
  EXPECT_EQ(buttons[0].stext, "Quit Equipment & Arming");
  EXPECT_EQ(playerdata.award_flags[27], 1);
}

}  // namespace
}  // namespace vdx::test
