/*
 * Exercises the bookkeeping of item stacks: adding, counting, finding and removing them across the
 * inventory slots, the cursor, worn equipment and an open container. The tests write straight into
 * the shared globals, call one operation, then read the same globals back together with the
 * recorded drops. An add tries a matching stack first, then an empty place, and when neither
 * exists the item is dropped beside the player or refused. The return value matters throughout,
 * because a caller gives up its own stack only when told the pieces have landed. Table-driven
 * tests must therefore reset slots, cursor and drops before each case.
 */
#include <vector>

#include "support/drops.h"
#include "character_fixture.h"
#include "world/billboards.h"
#include "world/containers.h"

namespace vdx::testing {
namespace {

// Adds nothing to the shared fixture; it only gives these tests their own suite name, apart from
// the container tests below.
class InventoryTest : public CharacterTest {};

// Stacking and filling: where an add lands, from a given inventory and cursor.
TEST_F(InventoryTest, AddItemslotStackingRules) {
  // A merge into a slot needs old plus added to stay below 999: 498 + 500 = 998 merges, while 499
  // + 500 = 999 opens a new entry. The limit applies neither to the amount of a new entry nor to
  // the cursor.
  struct Case {
    const char* what;
    std::vector<std::pair<int, TItemSlot>> before;  // slot index (-1: cursor), content
    int32_t typ, anz;
    bool allowcursor;
    int expect_slot;  // -1: the cursor
    TItemSlot expect;
  } cases[] = {
      {"first empty slot", {}, 5, 3, true, 0, {5, 3}},
      {"onto an existing stack", {{4, {5, 10}}}, 5, 3, true, 4, {5, 13}},
      {"stack may reach 998", {{0, {5, 498}}}, 5, 500, true, 0, {5, 998}},
      {"999 is not below 999: a new entry", {{0, {5, 499}}}, 5, 500, true, 1, {5, 500}},
      {"498 + 500 stays below 999", {{0, {5, 498}}, {1, {7, 1}}}, 5, 500, true, 0, {5, 998}},
      {"a new entry takes any amount", {}, 5, 5000, true, 0, {5, 5000}},
      {"mud 2 stored as 1", {{0, {1, 4}}}, 2, 1, true, 0, {1, 5}},
      {"mud 3 stored as 1", {}, 3, 1, true, 0, {1, 1}},
      {"mud 4 stored as 1", {{6, {1, 1}}}, 4, 2, true, 6, {1, 3}},
      {"grass 16 stored as 15", {{2, {15, 1}}}, 16, 1, true, 2, {15, 2}},
      {"second door 210 stored as 104", {}, 210, 1, true, 0, {104, 1}},
      {"emptied entry keeps its id and takes new potions first",
       {{0, {7, 0}}, {3, {1014, 0}}}, 1014, 2, true, 3, {1014, 2}},
      {"onto the cursor when allowed", {{-1, {5, 7}}, {0, {5, 1}}}, 5, 3, true, -1, {5, 10}},
      {"cursor has no limit", {{-1, {5, 998}}}, 5, 500, true, -1, {5, 1498}},
      {"not onto the cursor without allowcursor", {{-1, {5, 7}}}, 5, 3, false, 0, {5, 3}},
      {"not onto an empty cursor stack", {{-1, {5, 0}}}, 5, 3, true, 0, {5, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_inventory();
    // Index -1 must be caught before the cast, since as a size_t it would become a huge slot
    // number.
    for (auto [k, s] : c.before) (k < 0 ? cursor_item : itemslots[static_cast<size_t>(k)]) = s;
    EXPECT_TRUE(add_itemslot(c.typ, c.anz, c.allowcursor, false));
    const TItemSlot got = c.expect_slot < 0 ? cursor_item : itemslots[static_cast<size_t>(c.expect_slot)];
    EXPECT_EQ(got, c.expect);
    // Each case finds room, so nothing may reach the ground even though the add succeeded.
    EXPECT_TRUE(drops().empty());
  }
}

TEST_F(InventoryTest, HeartsSkullsAndCoinsAreUsedNotStored) {
  // With every slot taken by another id and alwaysFound false, a true result cannot come from
  // storing or dropping the item.
  fill_inventory(5, 10);
  playerdata.energy = 5;
  actor.nenergy = 3;
  EXPECT_TRUE(add_itemslot(1002, 30, true, false));
  // Amount 0 is accepted for this id, whereas an ordinary item with amount 0 is refused.
  EXPECT_TRUE(add_itemslot(1001, 0, true, false));
  EXPECT_TRUE(add_itemslot(1000, 1, true, false));
  EXPECT_EQ(playerdata.money, 30);
  EXPECT_EQ(playerdata.experience, 1);
  EXPECT_FLOAT_EQ(actor.nenergy, 4);
  for (int k = 0; k < inventory_slots; ++k) EXPECT_EQ(itemslots[static_cast<size_t>(k)], (TItemSlot{5, 10}));
}

TEST_F(InventoryTest, FillingTheSelectedActionSlotClearsTheSelection) {
  itemslots[0] = {5, 1};
  itemslots[1] = {6, 1};
  // Slots 0 and 1 are taken, so the new item lands in slot 2, the selected one. The second add
  // lands in slot 3 and must leave selection 4 alone.
  selected_slot = 2;
  add_itemslot(7, 1, true, true);
  EXPECT_EQ(selected_slot, -1);
  selected_slot = 4;
  add_itemslot(8, 1, true, true);
  EXPECT_EQ(selected_slot, 4);
}

// A full inventory: pick-ups stay on the ground; other callers drop the whole amount beside
// the player and are told it was placed, so their stack can go.
TEST_F(InventoryTest, OverflowWithAndWithoutDrop) {
  struct Case {
    bool allowcursor, alwaysFound;
    bool result;
    size_t drops;
  } cases[] = {{true, false, false, 0}, {false, false, false, 0},
               {true, true, true, 1},   {false, true, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.allowcursor << c.alwaysFound);
    fill_inventory(5, 998);
    // Drops accumulate, so the list is emptied to make the size below belong to this case alone.
    clear_drops();
    EXPECT_EQ(add_itemslot(6, 37, c.allowcursor, c.alwaysFound), c.result);
    ASSERT_EQ(drops().size(), c.drops);
    if (c.drops) {
      EXPECT_EQ(drops()[0].typ, 6);
      EXPECT_EQ(drops()[0].amount, 37);  // the whole amount, not one piece
    }
    // The total includes the cursor as well as the slots, so this also proves that no part of the
    // 37 was stored before the rest was dropped or refused.
    EXPECT_EQ(item_total(6), 0);
  }
}

TEST_F(InventoryTest, DropPlaceBesideThePlayer) {
  // The expected order of places is two cells right, two left, one right, one left, then one up. A
  // place two cells away also needs the cell before it free: with only offset 1 solid, offset 2 is
  // passed over and the drop goes to -2.
  struct Case {
    std::vector<int> solid;  // x offsets of solid cells in the player's row
    float dx, dy;
    TRicht richt;
  } cases[] = {{{}, 2, 0, TRicht::rechts},
               {{2}, -2, 0, TRicht::links},
               {{1}, -2, 0, TRicht::links},
               {{2, -2}, 1, 0, TRicht::rechts},
               {{1, 2, -2}, -1, 0, TRicht::links},
               {{1, -1}, 0, 1, TRicht::oben}};
  actor.x = 100.4f;
  actor.y = 49.6f;  // rounds to cell (100, 50)
  for (const Case& c : cases) {
    reset_billboards();
    reset_containers();
    clear_drops();
    // The world's own grid: the row beside the player, stone where the case says.
    for (int dx = -2; dx <= 2; ++dx) levelmap[cell_index(100 + dx, 50)] = 0;
    // Set after the row is cleared, so stone from the previous case cannot block this one.
    for (int dx : c.solid) levelmap[cell_index(100 + dx, 50)] = 5;
    fill_inventory(5, 998);
    ASSERT_TRUE(add_itemslot(6, 3, true, true));
    // ASSERT leaves the test on a wrong count, so the element reads below never touch an empty
    // list.
    ASSERT_EQ(drops().size(), 1u);
    // The offset is added to the player's exact position, not to the rounded cell: 100.4 + 2 gives
    // 102.4.
    EXPECT_FLOAT_EQ(drops()[0].x, actor.x + c.dx);
    EXPECT_FLOAT_EQ(drops()[0].y, actor.y + c.dy);
    EXPECT_EQ(drops()[0].richt, c.richt);
  }
  // The last case leaves stone on both sides of the player; the row is cleared again so that it
  // does not stay in the shared grid.
  for (int dx = -2; dx <= 2; ++dx) levelmap[cell_index(100 + dx, 50)] = 0;
}

TEST_F(InventoryTest, NoDropWithoutAPlayerOrWhileSpawningIsOff) {
  fill_inventory(5, 998);
  player = nullptr;
  // False even with alwaysFound set: the caller must keep its stack, because the pieces went
  // nowhere.
  EXPECT_FALSE(add_itemslot(6, 3, true, true));
  // The player is put back so that the second refusal can only come from no_spawn.
  player = &actor;
  no_spawn = true;
  EXPECT_FALSE(add_itemslot(6, 3, true, true));
  EXPECT_TRUE(drops().empty());
}

TEST_F(InventoryTest, InvalidIdsAndAmountsAreRefused) {
  for (auto [id, n] : {std::pair{0, 1}, {-4, 1}, {5, 0}, {5, -3}, {5000, 1}}) {
    EXPECT_FALSE(add_itemslot(id, n, true, true));
    EXPECT_FALSE(add_containerslot(id, n));
  }
  // 100 is the "not found" answer, one past the last inventory slot, 99. Callers must check for it
  // before using the result as a slot.
  EXPECT_EQ(find_item_slot(5), 100);
  EXPECT_TRUE(drops().empty());
}

TEST_F(InventoryTest, ItemTotalAndFindItemSlot) {
  itemslots[3] = {1004, 10};
  itemslots[7] = {1004, 0};   // emptied: counts nothing, is not found
  itemslots[9] = {1004, 5};
  itemslots[99] = {1004, 1};
  itemslots[100] = {1004, 50};  // never part of the inventory
  cursor_item = {1004, 4};
  playerdata.equipment[eq_weapon] = {1004, 1};  // equipment is not counted
  // 10 + 0 + 5 + 1 from the slots plus 4 on the cursor makes 20; slot 100 and the worn weapon stay
  // out.
  EXPECT_EQ(item_total(1004), 20);
  EXPECT_EQ(find_item_slot(1004), 3);
  itemslots[3].count = 0;
  EXPECT_EQ(find_item_slot(1004), 9);
  EXPECT_EQ(find_item_slot(1005), 100);
  // The cursor counts towards the total but has no slot number, so the search still reports 100.
  cursor_item = {1005, 2};
  EXPECT_EQ(item_total(1005), 2);
  EXPECT_EQ(find_item_slot(1005), 100);
}

TEST_F(InventoryTest, ItemTotalDoesNotOverflow) {
  fill_inventory(5, 2000000000);
  // Two such stacks already exceed the largest int32_t; the sum must stop at that value instead of
  // wrapping to a negative one.
  EXPECT_EQ(item_total(5), 2147483647);
}

TEST_F(InventoryTest, RemoveItemsAcrossSources) {
  // Removal takes from worn equipment first, then slots in ascending order, and the cursor last.
  // An emptied inventory slot keeps its id with count 0, while an emptied equipment slot becomes a
  // blank TItemSlot.
  struct Case {
    const char* what;
    TItemSlot weapon;
    std::vector<std::pair<int, TItemSlot>> inv;  // -1: cursor
    int32_t id, amount;
    int32_t removed;
    TItemSlot weapon_after;
    std::vector<std::pair<int, TItemSlot>> after;
  } cases[] = {
      {"across stacks in order", {}, {{2, {1004, 3}}, {5, {1004, 4}}}, 1004, 5, 5, {},
       {{2, {1004, 0}}, {5, {1004, 2}}}},
      {"worn piece first, and only it for one", {2032, 1}, {{0, {2032, 1}}}, 2032, 1, 1, {},
       {{0, {2032, 1}}}},
      {"worn piece, then the inventory for the rest", {2032, 1}, {{0, {2032, 3}}}, 2032, 3, 3, {},
       {{0, {2032, 1}}}},
      {"more than there is takes what there is", {}, {{1, {1004, 2}}}, 1004, 10, 2, {},
       {{1, {1004, 0}}}},
      {"the cursor gives only what is missing", {}, {{1, {1004, 2}}, {-1, {1004, 5}}}, 1004, 4, 4, {},
       {{1, {1004, 0}}, {-1, {1004, 3}}}},
      {"the cursor is untouched when the rest suffices", {}, {{1, {1004, 6}}, {-1, {1004, 5}}}, 1004,
       4, 4, {}, {{1, {1004, 2}}, {-1, {1004, 5}}}},
      {"nothing for amount 0", {}, {{1, {1004, 6}}}, 1004, 0, 0, {}, {{1, {1004, 6}}}},
      {"other ids stay", {2031, 1}, {{1, {1005, 6}}}, 1004, 3, 0, {2031, 1}, {{1, {1005, 6}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reset_inventory();
    playerdata.equipment.fill(TItemSlot{});
    playerdata.equipment[eq_weapon] = c.weapon;
    for (auto [k, s] : c.inv) (k < 0 ? cursor_item : itemslots[static_cast<size_t>(k)]) = s;
    // The result is the number really taken, which may be less than asked: 10 wanted with 2
    // present returns 2.
    EXPECT_EQ(remove_items(c.id, c.amount), c.removed);
    EXPECT_EQ(playerdata.equipment[eq_weapon], c.weapon_after);
    for (auto [k, s] : c.after)
      EXPECT_EQ(k < 0 ? cursor_item : itemslots[static_cast<size_t>(k)], s) << "slot " << k;
  }
}

TEST_F(InventoryTest, RemoveItemsEmptiesTheReservedEquipmentSlots) {
  // One piece is worn and one lies in slot 0; a request for 1 is met by the worn piece, so slot 0
  // must stay as it is.
  playerdata.equipment[eq_reserved2] = {2100, 1};
  itemslots[0] = {2100, 1};
  EXPECT_EQ(remove_items(2100, 1), 1);
  EXPECT_EQ(playerdata.equipment[eq_reserved2], TItemSlot{});
  EXPECT_EQ(itemslots[0], (TItemSlot{2100, 1}));
}

class ContainerTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    opened_container = 3;
    containers[3].kind = 112;
    container_cols = 4;
    container_rows = 4;
  }
  // Cells are stored column by column with a fixed step of 7, whatever the visible number of rows:
  // (1, 2) is index 9 and (2, 0) is index 14. It returns a reference, so tests can also write
  // through it.
  static TItemSlot& cell(int c, int r) {
    return containers[3].slots[static_cast<size_t>(7 * c + r)];
  }
};

TEST_F(ContainerTest, AddContainerslotStacksColumnsFirstAndNeverDrops) {
  // This stack precedes (2, 0) only when columns are walked first; a row-by-row search would meet
  // (2, 0) earlier.
  cell(1, 2) = {1004, 990};
  cell(2, 0) = {1004, 5};
  EXPECT_TRUE(add_containerslot(1004, 3));   // 990 + 3 < 999
  EXPECT_EQ(cell(1, 2).count, 993);
  EXPECT_TRUE(add_containerslot(1004, 10));  // 993 + 10 is not: next stack
  EXPECT_EQ(cell(2, 0).count, 15);
  EXPECT_TRUE(add_containerslot(16, 2));     // grass merged, first empty cell (0, 0)
  EXPECT_EQ(cell(0, 0), (TItemSlot{15, 2}));
  EXPECT_TRUE(add_containerslot(7, 1));      // then (0, 1): rows inside a column
  EXPECT_EQ(cell(0, 1), (TItemSlot{7, 1}));
  // Plugs the remaining cells with a different id, so the next add finds neither a matching stack
  // nor an empty cell.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (cell(c, r).count < 1) cell(c, r) = {9, 998};
  EXPECT_FALSE(add_containerslot(8, 1));
  EXPECT_EQ(cell(4, 0), TItemSlot{});        // outside the 4 x 4 grid
  EXPECT_TRUE(drops().empty());
  opened_container = -1;
  EXPECT_FALSE(add_containerslot(8, 1));
}

// The grid is the open container's own, whatever size a screen set before (or none).
TEST_F(ContainerTest, AddContainerslotUsesTheGridOfTheContainersKind) {
  const struct {
    int32_t kind;
    bool trading;
    int cols, rows;
  } cases[] = {{112, false, 4, 4}, {106, false, 4, 6}, {50, false, 6, 4}, {50, true, 6, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    containers[3].slots.fill(TItemSlot{});
    containers[3].kind = c.kind;
    // Trading widens the grid of kind 50 from 6 x 4 to 6 x 6, so the same container then takes 36
    // stacks instead of 24.
    npc_talk = c.trading;
    container_cols = container_rows = 0;  // as after a reset
    // Two lots of 998 never fit one stack, so each successful add uses up one cell and the count
    // equals the size of the grid.
    int stored = 0;
    while (add_containerslot(1004, 998)) ++stored;
    EXPECT_EQ(stored, c.cols * c.rows);
  }
  npc_talk = false;
}

// Taking everything into a full inventory: nothing created, nothing lost.
TEST_F(ContainerTest, TakeContaineritemsKeepsEveryPiece) {
  cell(0, 0) = {1004, 12};
  cell(3, 3) = {2032, 1};
  // Both stacks fit into the inventory here; the later calls cover the fallbacks, first dropping
  // and then leaving the pieces in place.
  take_containeritems();
  EXPECT_EQ(item_total(1004), 12);
  EXPECT_EQ(item_total(2032), 1);
  EXPECT_EQ(cell(0, 0).count, 0);
  EXPECT_EQ(cell(3, 3).count, 0);

  fill_inventory(5, 998);
  cell(1, 1) = {1004, 12};
  take_containeritems();
  EXPECT_EQ(cell(1, 1).count, 0);
  ASSERT_EQ(drops().size(), 1u);
  EXPECT_EQ(drops()[0].amount, 12);

  // Without a player nothing can be dropped: the pieces stay in the chest.
  player = nullptr;
  cell(1, 1) = {1004, 12};
  take_containeritems();
  EXPECT_EQ(cell(1, 1).count, 12);
}

TEST_F(InventoryTest, ReturnCursoritem) {
  cursor_item = {1004, 7};
  itemslots[4] = {1004, 1};
  return_cursoritem();
  EXPECT_EQ(cursor_item, TItemSlot{});
  EXPECT_EQ(itemslots[4], (TItemSlot{1004, 8}));  // not added onto the cursor itself

  fill_inventory(5, 998);
  cursor_item = {1004, 7};
  return_cursoritem();
  EXPECT_EQ(cursor_item, TItemSlot{});
  ASSERT_EQ(drops().size(), 1u);
  EXPECT_EQ(drops()[0].amount, 7);

  // With a full inventory and no player the stack can be neither stored nor dropped, so it has to
  // remain on the cursor or the 7 pieces would vanish.
  player = nullptr;
  cursor_item = {1004, 7};
  return_cursoritem();
  EXPECT_EQ(cursor_item, (TItemSlot{1004, 7}));
}

}  // namespace
}  // namespace vdx::testing
