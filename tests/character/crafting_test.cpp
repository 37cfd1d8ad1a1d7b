// The recipe table, the station search, the craft and de-craft screens, cooking and potions,
// and enchanting, headless: each rule through the calls and clicks the screens make.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/items.h"
#include "character/crafting.h"
#include "character/potions.h"
#include "character/tooltips.h"
#include "character_fixture.h"
#include "screens/frame.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "story/history.h"
#include "world/worldfiles.h"

namespace vdx::testing {
namespace {

// Base of the crafting, de-crafting, cooking and enchanting tests. It adds the crafting globals to
// the character reset and offers helpers that put stations on the map, hand out items and press
// buttons the way the mouse routing does.
class Crafting : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    reset_crafting();
    init_craftRequire();
    // A hint still showing would swallow the first click and make can_craft refuse everything, so
    // all are off unless a test turns one on.
    screenhints.fill(false);
    tutorial = false;
    tutorial_step = 0;
    fightmode = false;
    mouse_down = false;
    built_workbench = false;
    cursor_item = {};
    craft_notice_timer = 0;
    msg_line1.clear();
    msg_line2.clear();
    for (auto& l : tooltip_lines) l.clear();
    ui_scale_x = ui_scale_y = 1;
    screen_state = SCREEN_GAME;
  }
  void TearDown() override {
    // Every cell written through place goes back to 0, so that no station is left standing for the
    // next test's search to find.
    for (const auto& c : placed_) put_map(c.first, c.second, 0);
    CharacterTest::TearDown();
  }
  void place(int32_t x, int32_t y, uint8_t v) {
    put_map(x, y, v);
    placed_.push_back({x, y});
  }
  // Writes the stacks into slots 10, 11 and so on, overwriting what is there. Other slots keep
  // their contents, so a second call with fewer stacks leaves the tail of the first.
  static void give(std::initializer_list<TItemSlot> stacks) {
    int32_t k = 10;
    for (const TItemSlot& s : stacks) itemslots[size_t(k++)] = s;
  }
  // A click on button i, as the mouse routing hands it to the screen.
  template <class F>
  static void press_button(int32_t i, F screen_click) {
    // The screens take the pressed button from hovered_button, so the position 0, 0 means nothing
    // here. It goes back to -1 so that the next click is judged by its position again.
    hovered_button = i;
    screen_click(0.0f, 0.0f);
    hovered_button = -1;
  }
  static bool enabled(int32_t i) { return buttons[size_t(i)].bolenabled != 0; }
  // Only icons count; an item that appears in a draw of another kind is not found.
  static bool shown(const std::vector<ItemDraw>& d, int32_t item) {
    return std::any_of(d.begin(), d.end(),
                       [&](const ItemDraw& e) { return e.kind == ItemDraw::Icon && e.item == item; });
  }
  // Column and row of every cell set through place, kept for TearDown.
  std::vector<std::pair<int32_t, int32_t>> placed_;
};

// ---- the recipe table ----

TEST_F(Crafting, TheRecipeTableHoldsEveryRecipeAndNothingElse) {
  struct Row {
    int32_t product, station;
    std::vector<TCraftNeed> needs;
  };
  // Each row is the product, its station (0 for none) and its item and count pairs. Pair positions
  // matter: product 111 has an empty third pair before its fourth, and 2801 names item 1003 in two
  // pairs.
  std::vector<Row> rows = {
      {20, 102, {{5, 2}}}, {21, 102, {{1004, 2}}}, {22, 107, {{11, 2}}}, {23, 107, {{11, 2}}},
      {25, 107, {{1006, 1}}}, {26, 107, {{1007, 1}}}, {27, 107, {{1008, 1}}},
      {28, 107, {{1009, 1}}}, {29, 102, {{1004, 3}}}, {40, 102, {{5, 2}}}, {41, 102, {{1004, 2}}},
      {42, 102, {{11, 2}}},
      {80, 102, {{1011, 12}, {1004, 6}, {178, 2}}}, {100, 102, {{1004, 20}}},
      {101, 102, {{1004, 8}}}, {102, 0, {{1004, 12}}}, {103, 0, {{1004, 24}, {1021, 6}}},
      {104, 102, {{1004, 6}}}, {105, 102, {{1004, 20}}}, {106, 102, {{1004, 24}}},
      {107, 102, {{1011, 8}, {1004, 4}}}, {108, 102, {{1004, 24}}},
      {109, 102, {{1004, 12}, {1027, 2}}}, {110, 102, {{1004, 12}, {5, 20}}},
      {111, 102, {{1004, 12}, {1032, 12}, {0, 0}, {178, 2}}},
      {112, 102, {{1004, 8}, {1011, 2}}}, {114, 107, {{1011, 10}, {1005, 10}}},
      {115, 102, {{1011, 10}, {1005, 10}, {1032, 8}, {178, 2}}}, {116, 102, {{1004, 2}}},
      {127, 102, {{1, 8}, {5, 8}, {178, 2}, {179, 2}}}, {200, 102, {{1004, 1}, {1005, 1}}},
      {201, 102, {{1004, 10}, {1011, 10}}}, {202, 107, {{1011, 10}, {1005, 10}}},
      {205, 102, {{1032, 1}, {191, 1}}}, {1010, 107, {{1006, 2}}}, {1011, 107, {{1007, 2}}},
      {1012, 107, {{1008, 2}}}, {1013, 107, {{1009, 2}}}, {1021, 109, {{191, 2}}},
      {1027, 109, {{1003, 2}}}, {2001, 102, {{1004, 2}}}, {2002, 107, {{1004, 2}, {1011, 2}}},
      {2011, 102, {{1004, 2}}}, {2012, 107, {{1004, 2}, {1011, 2}}}, {2021, 102, {{1004, 2}}},
      {2022, 107, {{1004, 2}, {1011, 2}}}, {2031, 102, {{1004, 12}}}, {2100, 102, {{1004, 15}}},
      {2510, 107, {{1003, 2}, {1021, 4}}}, {2511, 107, {{1003, 2}, {1021, 4}}},
      {2801, 107, {{1003, 2}, {1003, 4}}}, {2802, 107, {{1007, 10}, {1004, 1}}},
      {2803, 107, {{1008, 10}, {1004, 1}}},
  };
  for (int32_t id = 43; id <= 49; ++id) rows.push_back({id, 107, {{11, 2}}});
  // The recipes that repeat for four ores, 1006 to 1009. With m = 1 the ore is 1007, and 2033
  // takes six of it and one 1004.
  for (int32_t m = 0; m < 4; ++m) {
    const int32_t ore = 1006 + m;
    rows.push_back({2032 + m, 107, {{ore, 6}, {1004, 1}}});
    rows.push_back({2036 + m, 107, {{ore, 30}, {1004, 1}}});
    rows.push_back({2101 + m, 107, {{ore, 10}, {1004, 1}}});
    // The fourth ore has only the three recipes above, so 2504, 2553, 2604 and 2808 must have
    // none.
    if (m == 3) continue;
    rows.push_back({2501 + m, 107, {{ore, 10}, {1004, 1}}});
    rows.push_back({2550 + m, 107, {{ore, 20}, {1004, 1}}});
    rows.push_back({2601 + m, 107, {{ore, 6}, {1004, 1}}});
    rows.push_back({2805 + m, 107, {{ore, 10}, {1004, 1}}});
  }
  // Marks the products in the list, so that the loop further down can demand that every other id
  // has no recipe.
  std::vector<bool> listed(craft_record_count, false);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.product);
    listed[size_t(r.product)] = true;
    const TCraftRequire& got = craftRequire[size_t(r.product)];
    EXPECT_EQ(got.station, r.station);
    // All four pairs are compared, with unlisted ones expected to be default, so a surplus
    // ingredient fails as well.
    for (size_t k = 0; k < 4; ++k) {
      const TCraftNeed want = k < r.needs.size() ? r.needs[k] : TCraftNeed{};
      EXPECT_EQ(got.needs[k].item, want.item) << "pair " << k;
      EXPECT_EQ(got.needs[k].count, want.count) << "pair " << k;
    }
  }
  // 53 rows are written out, seven come from ids 43 to 49, and the ore loop adds four times three
  // and three times four: 53 + 7 + 12 + 12 = 84.
  EXPECT_EQ(rows.size(), 84u);
  for (int32_t id = 0; id < craft_record_count; ++id)
    if (!listed[size_t(id)]) { EXPECT_FALSE(has_recipe(id)) << id; }
  // Rebuilt from nothing on each menu set-up.
  craftRequire[21].needs[0].count = 99;
  // The 99 written into the table must be gone after the rebuild, which shows that the call
  // overwrites old contents.
  init_craftRequire();
  EXPECT_EQ(craftRequire[21].needs[0].count, 2);
}

TEST_F(Crafting, CanCraft) {
  // Outside the tutorial the materials decide: 2801 needs 2 + 4 = 6 of item 1003, and a product
  // without a recipe needs nothing. In the tutorial the step decides as well: 5 allows 102 and 8
  // allows 104 only while none is held, 9 allows 116 below two, 10 allows 20 below eight, and 11
  // refuses both products tried. Step 8 asks for no materials, while step 5 does.
  const struct {
    const char* what;
    bool in_tutorial;
    int32_t step;
    std::vector<TItemSlot> held;
    int32_t product;
    bool want;
  } cases[] = {
      {"product 0", false, 0, {{1004, 99}}, 0, false},
      {"held Wood", false, 0, {{1004, 12}}, 102, true},
      {"too little Wood", false, 0, {{1004, 11}}, 102, false},
      {"all pairs", false, 0, {{1004, 12}, {5, 20}}, 110, true},
      {"one pair short", false, 0, {{1004, 12}, {5, 19}}, 110, false},
      {"the pairs of one ingredient add up: 4 Fur", false, 0, {{1003, 4}}, 2801, false},
      {"6 Fur", false, 0, {{1003, 6}}, 2801, true},
      {"no recipe, empty hands", false, 0, {}, 135, true},
      {"no record from 3000", false, 0, {}, 3001, true},
      {"unique id", false, 0, {}, 4100, true},
      {"step 5, Work Bench", true, 5, {{1004, 12}}, 102, true},
      {"step 5, Door", true, 5, {{1004, 12}}, 104, false},
      {"step 5, Work Bench held", true, 5, {{1004, 12}, {102, 1}}, 102, false},
      {"step 5, no Wood", true, 5, {}, 102, false},
      {"step 8, Door from nothing", true, 8, {}, 104, true},
      {"step 8, Door held", true, 8, {{104, 1}}, 104, false},
      {"step 9, one Jump board", true, 9, {{116, 1}}, 116, true},
      {"step 9, two", true, 9, {{116, 2}}, 116, false},
      {"step 10, seven bricks", true, 10, {{20, 7}}, 20, true},
      {"step 10, eight", true, 10, {{20, 8}}, 20, false},
      {"step 10, another product", true, 10, {{1004, 99}}, 21, false},
      {"step 11", true, 11, {{1004, 99}}, 21, false},
      {"step 11, Work Bench", true, 11, {{1004, 99}}, 102, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_inventory();
    int32_t k = 0;
    for (const TItemSlot& s : c.held) itemslots[size_t(k++)] = s;
    tutorial = c.in_tutorial;
    tutorial_step = c.step;
    EXPECT_EQ(can_craft(c.product), c.want);
  }
  // The craft hint's first visit refuses everything until it is closed.
  tutorial = false;
  reset_inventory();
  itemslots[0] = {1004, 12};
  screenhints[8] = true;
  EXPECT_FALSE(can_craft(102));
  EXPECT_FALSE(can_craft(135));
  screenhints[8] = false;
  EXPECT_TRUE(can_craft(102));
}

TEST_F(Crafting, TheStatusNamesWhatIsMissingOnce) {
  station = 107;
  init_craft_screen();
  itemslots[0] = {1003, 4};
  // Set after init_craft_screen, which chooses craft_product itself. Four of item 1003 are too few
  // for the recipe's 2 + 4, and although two pairs name that item, the status lists it once.
  craft_product = 2801;
  EXPECT_EQ(craft_status(), screentext(2) + " " + item_def(2801).name.str() + ": " + screentext(3) +
                                " " + item_def(1003).name.str() + " ");
  EXPECT_EQ(msg_line2, screentext(5));
  craft_product = 135;
  EXPECT_EQ(craft_status(), screentext(4) + " " + screentext(0) + " " + item_def(135).name.str());
  // In the tutorial at step 8 the Door's text stays until a Door is held.
  tutorial = true;
  tutorial_step = 8;
  // No product is selected, so the text comes from the tutorial step alone.
  craft_product = 0;
  EXPECT_EQ(craft_status(), screentext(8));
  give({{104, 1}});
  EXPECT_EQ(craft_status(), screentext(5));
}

// ---- the station search ----

TEST_F(Crafting, TheStationSearchProbesInItsOrderAndOpensTheStationsScreen) {
  // The player at (100, 50) aims three cells right and one up.
  actor.nmousex = 3;
  actor.nmousey = 1;
  const struct {
    // The table lists the eight probes in search order. The offsets 3, 1 and its neighbours follow
    // the aim set above, the first three the player's own position.
    std::vector<std::pair<int32_t, int32_t>> cells;  // offsets from the player, first probed first
    uint8_t block;
  } order[] = {
      {{{0, 0}}, 102}, {{{1, 0}}, 107}, {{{-1, 0}}, 109}, {{{3, 1}}, 110},
      {{{4, 1}}, 117}, {{{2, 1}}, 114}, {{{3, 0}}, 115}, {{{3, -1}}, 111},
  };
  // Each probe alone finds its station; with a later probe's station also there, the
  // earlier one wins.
  for (size_t i = 0; i < std::size(order); ++i) {
    // Round 0 puts 102 on the player's cell and 107 one cell to the right, and 102 must win. Each
    // round does the same with a probe and its successor; the last probe stands alone.
    const auto [dx, dy] = order[i].cells[0];
    place(100 + dx, 50 + dy, order[i].block);
    if (i + 1 < std::size(order)) {
      const auto [ex, ey] = order[i + 1].cells[0];
      place(100 + ex, 50 + ey, order[i + 1].block);
    }
    open_station(false);
    EXPECT_EQ(station, order[i].block) << "probe " << i;
    // The two stations must go before the next round, or an earlier probe's station would win
    // there.
    for (const auto& c : placed_) put_map(c.first, c.second, 0);
    placed_.clear();
  }
  // Cells beside the aim that are no probe, and blocks that are no station.
  place(101, 51, 102);
  place(103, 52, 102);
  place(100, 50, 104);
  // Offsets 1, 1 and 3, 2 are not probed, and 104 stands on a probed cell but is no station. The
  // search must therefore set station to 0 again, since the last round left it at 111.
  open_station(false);
  EXPECT_EQ(station, 0);
}

TEST_F(Crafting, AClickOnAStationOpensItsScreen) {
  const struct {
    uint8_t block;
    int32_t screen;
  } cases[] = {{102, 19}, {107, 19}, {109, 19}, {110, 19}, {117, 19},
               {114, 25}, {115, 25}, {111, 26}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.block));
    place(101, 50, c.block);
    screen_state = SCREEN_GAME;
    actor.richt = TRicht::links;
    // Direction and rotation start at values other than the expected ones, so the test can see
    // that opening a screen turns the player to oben and 0.
    actor.nrotateto = 2;
    mouse_down = true;
    open_station(true);
    EXPECT_EQ(screen_state, c.screen);
    EXPECT_EQ(station, c.block);
    EXPECT_FALSE(mouse_down);
    EXPECT_EQ(actor.richt, TRicht::oben);
    EXPECT_EQ(actor.nrotateto, 0);
    if (c.screen == 19) { EXPECT_EQ(buttons[1].stext, translate("Quit Craft")); }
    if (c.screen == 25) { EXPECT_EQ(screentext(0), translate(c.block == 114 ? "Cook Meal" : "Create Potion")); }
    if (c.screen == 26) { EXPECT_EQ(buttons[1].stext, translate("Quit Enchant")); }
  }
  // No click pending, fight mode, or only a search: the station is found, nothing opens.
  place(101, 50, 107);
  for (int32_t variant = 0; variant < 3; ++variant) {
    screen_state = SCREEN_GAME;
    // Variant 0 has no click pending, 1 is in fight mode and 2 passes false. In the last two the
    // click must also stay pending, as no screen has used it up.
    mouse_down = variant != 0;
    fightmode = variant == 1;
    open_station(variant != 2);
    EXPECT_EQ(screen_state, SCREEN_GAME) << variant;
    EXPECT_EQ(station, 107);
    EXPECT_EQ(mouse_down, variant != 0);
  }
}

// ---- the craft screen ----

TEST_F(Crafting, TheScreenOffersTheStationsListOrTheWorkBenchAlone) {
  // Without a station the list is empty and 102 is preselected, but with no materials held the
  // craft button stays off.
  station = 0;
  init_craft_screen();
  EXPECT_EQ(craft_product, 102);
  EXPECT_TRUE(std::all_of(craft_list.begin(), craft_list.end(), [](int32_t v) { return v == 0; }));
  EXPECT_FALSE(enabled(0));
  std::vector<ItemDraw> d = craft_draws();
  EXPECT_TRUE(shown(d, 102));
  craft_mouse_down(200, 300);  // any click picks the Work Bench
  EXPECT_EQ(craft_product, 102);

  station = 109;
  give({{1003, 2}});
  init_craft_screen();
  EXPECT_EQ(craft_product, 0);
  EXPECT_EQ(craft_list[0], 1027);
  EXPECT_EQ(craft_list[11], 1021);
  EXPECT_EQ(craft_list[1], 2600);
  EXPECT_EQ(craft_list[12], 2500);
  EXPECT_EQ(craft_list[23], 2800);
  // The button is off because nothing is selected yet, even though the two pieces of 1003 in the
  // inventory are enough for 1027. The click on that product turns it on.
  EXPECT_FALSE(enabled(0));
  craft_mouse_down(150, 140);  // column 0, row 0: Leather
  EXPECT_EQ(craft_product, 1027);
  EXPECT_TRUE(enabled(0));
  // The enchanter or a cauldron reached by the Craft key: an empty list.
  station = 111;
  init_craft_screen();
  EXPECT_TRUE(std::all_of(craft_list.begin(), craft_list.end(), [](int32_t v) { return v == 0; }));
}

TEST_F(Crafting, ScrollingWrapsAndClicksSelectTheShownRow) {
  station = 107;
  init_craft_screen();
  // Eleven rows scroll from 0 to 10, and a step past either end comes out at the other.
  craft_mouse_down(300, 50);  // up from 0
  EXPECT_EQ(craft_scroll, 10);
  craft_mouse_down(300, 700);  // down from 10
  EXPECT_EQ(craft_scroll, 0);
  craft_scroll = 7;
  // Rows 7 to 10 are drawn, no fifth row.
  const std::vector<ItemDraw> d = craft_draws();
  EXPECT_TRUE(shown(d, 2550));  // row 7
  EXPECT_TRUE(shown(d, 2603));  // row 10
  EXPECT_FALSE(shown(d, 2503));  // row 6
  EXPECT_FALSE(shown(d, 112));  // row 0 is no fifth row
  // The fifth row's place selects list row 1 (7 + 4 - 10).
  craft_mouse_down(148, 134 + 4 * 80);
  EXPECT_EQ(craft_product, 201);
  // Off the 33 cells: nothing.
  craft_mouse_down(148 + 3 * 80, 134);
  // A click that misses the cells clears the selection made just before and turns the craft button
  // off, instead of leaving 201 selected.
  EXPECT_EQ(craft_product, 0);
  EXPECT_FALSE(enabled(0));
  craft_mouse_down(20, 134);
  EXPECT_EQ(craft_product, 0);
}

TEST_F(Crafting, HoverShowsTheCellsAndTheIngredientsTooltips) {
  station = 107;
  init_craft_screen();
  // At scroll 6 the fifth place shows row 6 + 4 = 10, the last one. Unlike at scroll 7 there is
  // still a row to show there.
  craft_scroll = 6;
  craft_mouse_move(178 + 2 * 80, 168 + 4 * 80);  // row 10, the Silver helmet
  EXPECT_EQ(tooltip_lines[0], item_def(2603).name.str());
  craft_mouse_move(260, 40);
  EXPECT_EQ(tooltip_lines[0], "Scroll Up");
  craft_mouse_move(260, 650);
  EXPECT_EQ(tooltip_lines[0], "Scroll Down");
  // The recipe of 2033 is six of 1007 and one of 1004, so its second pair is the 1004 that the
  // tooltip must name.
  craft_product = 2033;
  craft_mouse_move(850, 380);  // pair 2, the Wood
  EXPECT_EQ(tooltip_lines[0], item_def(1004).name.str());
  craft_mouse_move(780, 100);
  EXPECT_EQ(tooltip_lines[0], item_def(2033).name.str());
}

TEST_F(Crafting, TheCraftActionTakesTheRecipeAndGivesOne) {
  // Each case gives the product, the stacks held, the totals expected afterwards, the experience
  // and the effect number. For 115 the stacks 10, 11, 8 and 3 lose 10, 10, 8 and 2, so one 1005
  // and one 178 remain. Product 135 has no recipe and is made from nothing.
  const struct {
    int32_t product;
    std::vector<TItemSlot> held, left;
    int32_t xp, sound;
  } cases[] = {
      {21, {{1004, 5}}, {{1004, 3}}, 4, 47},
      {104, {{1004, 6}}, {{1004, 0}}, 7, 47},
      {102, {{1004, 13}}, {{1004, 1}}, 7, 58},
      {115, {{1011, 10}, {1005, 11}, {1032, 8}, {178, 3}}, {{1005, 1}, {178, 1}}, 7, 58},
      {2801, {{1003, 6}}, {{1003, 0}}, 7, 47},
      {135, {}, {}, 7, 47},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product);
    reset_inventory();
    // Clears the play counts, so last_sfx can only report an effect of this case.
    clear_sfx();
    built_workbench = false;
    playerdata.experience = 0;
    playerdata.score = 0;
    playerdata.day = 3;
    dayhistory[3][day_crafted] = 0;
    give({});
    int32_t k = 10;
    for (const TItemSlot& s : c.held) itemslots[size_t(k++)] = s;
    // Every case runs at station 102 and sets craft_product directly. That 2801 succeeds, although
    // its recipe names 107, shows that the action goes by the materials and not by the station.
    station = 102;
    init_craft_screen();
    craft_product = c.product;
    press_button(0, craft_mouse_down);
    EXPECT_EQ(item_total(c.product), 1);
    for (const TItemSlot& s : c.left) EXPECT_EQ(item_total(s.id), s.count) << s.id;
    EXPECT_EQ(playerdata.experience, c.xp);
    EXPECT_EQ(playerdata.score, 1);
    EXPECT_EQ(last_sfx(), c.sound);
    EXPECT_EQ(dayhistory[3][day_crafted], 1);
    EXPECT_EQ(built_workbench, c.product == 102);
    EXPECT_EQ(craft_product, c.product);  // the selection stays
  }
}

TEST_F(Crafting, CraftingOnDayThousandAndWithAFullInventory) {
  fill_inventory(5, 999);
  // The recipe takes two of the three, so one stays behind and slot 0 remains occupied. If the
  // slot emptied, the product would go into it instead of falling to the ground.
  itemslots[0] = {1004, 3};
  playerdata.day = 1000;
  craft_product = 21;
  craft_action();
  // Day 1000 is counted in the last day record.
  EXPECT_EQ(dayhistory[history_days - 1][day_crafted], 1);
  ASSERT_EQ(lying_items.size(), 1u);
  EXPECT_EQ(lying_items[0].typ, 21);
  EXPECT_EQ(item_total(1004), 1);
}

TEST_F(Crafting, TheFirstClickOnlyClosesTheCraftHint) {
  station = 102;
  itemslots[0] = {1004, 12};
  screenhints[8] = true;
  init_craft_screen();
  craft_mouse_down(148, 134);
  EXPECT_FALSE(screenhints[8]);
  EXPECT_EQ(craft_product, 0);
  // The same click a second time now reaches the list and selects the product.
  craft_mouse_down(148, 134);
  EXPECT_EQ(craft_product, 102);
  EXPECT_TRUE(enabled(0));
  // Quit goes back to the game.
  screen_state = SCREEN_CRAFT;
  press_button(1, craft_mouse_down);
  EXPECT_EQ(screen_state, SCREEN_GAME);
}

// ---- de-crafting ----

class Decraft : public Crafting {
 protected:
  void SetUp() override {
    Crafting::SetUp();
    // Opens the de-craft screen after the base reset, which has set screen_state to the game.
    start_DeCraft();
  }
  // Clicks an inventory slot on a grid ten columns wide with cells 54 apart. Slot 12 is column 2,
  // row 1, which gives the position 578, 70.
  static void pick(int32_t slot) {
    decraft_mouse_down(470.0f + 54.0f * float(slot % 10), 16.0f + 54.0f * float(slot / 10));
  }
};

TEST_F(Decraft, AnIronSwordGivesItsOreAndWoodForItsPrice) {
  EXPECT_EQ(screen_state, SCREEN_DECRAFT);
  const int32_t price = item_def(2033).price;
  // Taking one piece apart costs the item's price, so exactly 100 must be left. In return come all
  // the recipe's materials, six of 1007 and one of 1004.
  playerdata.money = price + 100;
  itemslots[12] = {2033, 2};
  pick(12);
  EXPECT_EQ(craft_product, 2033);
  EXPECT_TRUE(enabled(0));
  press_button(0, decraft_mouse_down);
  EXPECT_EQ(playerdata.money, 100);
  EXPECT_EQ(item_total(2033), 1);
  EXPECT_EQ(item_total(1007), 6);
  EXPECT_EQ(item_total(1004), 1);
  // The last piece: the button turns off, the selection and its panel stay.
  playerdata.money = 1000;
  press_button(0, decraft_mouse_down);
  EXPECT_EQ(item_total(2033), 0);
  EXPECT_FALSE(enabled(0));
  EXPECT_EQ(craft_product, 2033);
  EXPECT_TRUE(shown(decraft_draws(), 1007));
  // An empty cell clears the selection and the panel.
  pick(55);
  EXPECT_EQ(craft_product, 0);
  EXPECT_TRUE(decraft_draws().empty());
}

TEST_F(Decraft, WhatCannotBeTakenApart) {
  // The money column is added to the price: a sum equal to the price leaves the button off, one
  // more turns it on. For the last three cases the button is on, yet pressing it must change
  // neither items nor money, as there are no materials to give back.
  const struct {
    const char* what;
    int32_t id;
    int32_t money;  // relative to the price
    bool button, changes;
  } cases[] = {
      {"money equal to the price", 2033, 0, false, false},
      {"a Golden Sword no station offers", 2035, 1, true, true},
      {"a spell scroll", 3001, 1, true, false},
      {"a unique item", 4100, 1, true, false},
      {"an item without a recipe", 135, 1, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_inventory();
    itemslots[20] = {c.id, 1};
    const int32_t price = item_def(c.id).price;
    playerdata.money = price + c.money;
    pick(20);
    EXPECT_EQ(enabled(0), c.button);
    // The click goes to button 0 even where it is disabled, to show that the action itself
    // refuses.
    hovered_button = 0;
    decraft_mouse_down(0, 0);
    hovered_button = -1;
    EXPECT_EQ(item_total(c.id), c.changes ? 0 : 1);
    EXPECT_EQ(playerdata.money, c.changes ? c.money : price + c.money);
    if (c.changes) { EXPECT_EQ(item_total(1009), 6); }
    if (c.id >= 3000) {
      EXPECT_FALSE(shown(decraft_draws(), 0));
      const std::vector<ItemDraw> d = decraft_draws();
      EXPECT_EQ(std::count_if(d.begin(), d.end(),
                              [](const ItemDraw& e) { return e.kind == ItemDraw::Icon; }),
                1);  // the item alone, no materials
    }
  }
}

TEST_F(Decraft, OnlyTheGridsCellsPick) {
  // Slots 9 and 10 follow each other by number but lie at the end of row 0 and the start of row 1.
  // A position wrongly counted as column 10 would therefore pick the 2033 in slot 10.
  itemslots[10] = {2033, 1};
  itemslots[9] = {2035, 1};
  // The right half of column 9 of row 0 is past the grid, not the next row's first cell.
  decraft_mouse_down(470 + 54 * 9 + 30, 16);
  EXPECT_EQ(craft_product, 0);
  decraft_mouse_down(470 + 54 * 9 + 20, 16);
  EXPECT_EQ(craft_product, 2035);
  // Row 10 lies below the grid.
  decraft_mouse_down(470, 16 + 54 * 10);
  EXPECT_EQ(craft_product, 0);
  // The left half takes no pick at all.
  craft_product = 2035;
  decraft_mouse_down(400, 16);
  EXPECT_EQ(craft_product, 2035);
  // Hover there shows nothing, not slot 10's sword.
  tooltip_lines[0] = "old";
  decraft_mouse_move(470 + 54 * 9 + 30, 20);
  EXPECT_EQ(tooltip_lines[0], "");
  decraft_mouse_move(470, 20 + 54);
  EXPECT_EQ(tooltip_lines[0], item_def(2033).name.str());
  // The hint's first click only closes it.
  screenhints[14] = true;
  // Turned off beforehand so that the test can see the hint's closing turn it back on.
  enable_button(1, false);
  decraft_mouse_down(470, 20 + 54);
  EXPECT_FALSE(screenhints[14]);
  EXPECT_TRUE(enabled(1));
  EXPECT_EQ(craft_product, 2035);
}

// ---- cooking and potions ----

class Potions : public Crafting {
 protected:
  // Block 114 cooks meals and 115 mixes potions. The tests open the station first and then put
  // ingredients straight into mix_slots, or click them in.
  void open(int32_t block) {
    station = block;
    init_potion_screen();
  }
  static void fill(int32_t a, int32_t b, int32_t c) { mix_slots = {a, b, c}; }
};

TEST_F(Potions, CookingMakesABowlSpoiledByAnyBadIngredient) {
  // The first mixture gives the good meal 1121. One bad ingredient, 1106 in the second mixture, is
  // enough for 1124, the same result as the two in the third.
  const struct {
    int32_t a, b, c, meal;
  } cases[] = {{1100, 1103, 1104, 1121}, {1106, 1103, 1104, 1124}, {1100, 1102, 1105, 1124}};
  for (const auto& c : cases) {
    reset_inventory();
    playerdata.experience = playerdata.score = 0;
    // Two pieces of the second ingredient are given so that one is left after cooking and its slot
    // stays filled while the others empty.
    give({{c.a, 1}, {c.b, 2}, {c.c, 1}});
    open(114);
    fill(c.a, c.b, c.c);
    EXPECT_TRUE(cook_or_mix());
    EXPECT_EQ(item_total(c.meal), 1);
    EXPECT_EQ(playerdata.experience, 50);
    EXPECT_EQ(playerdata.score, 5);
    EXPECT_EQ(msg_line1, translate("Meal was tastefully cooked:") + " " + item_def(c.meal).name.str());
    EXPECT_EQ(mix_result, c.meal);
    // The used-up slots empty, the one with a piece left stays.
    EXPECT_EQ(mix_slots, (std::array<int32_t, 3>{0, c.b, 0}));
    EXPECT_FALSE(enabled(0));
  }
}

TEST_F(Potions, TheRecipeMatchIsOrderFreeAndTheLowerRecordWins) {
  // A record holds three ingredients, the result, and the active and known flags. Records 3 and 4
  // have the same ingredients in a different order but different results, so the outcome tells
  // which one was used.
  potionrecipes[3] = {170, 172, 174, 1015, 1, 0};
  potionrecipes[4] = {174, 170, 172, 1016, 1, 0};
  give({{170, 2}, {172, 2}, {174, 2}});
  open(115);
  // Item 172 is in no slot, yet the recipe matches and one 172 is taken from the inventory. That
  // is why all three totals fall from 2 to 1.
  fill(174, 170, 170);  // (a, b, b) matches (b, c, a)
  EXPECT_TRUE(cook_or_mix());
  EXPECT_EQ(item_total(1015), 1);
  EXPECT_EQ(item_total(1016), 0);
  EXPECT_TRUE(potionrecipes[3].known);
  EXPECT_FALSE(potionrecipes[4].known);
  // The recipe's three ingredients are taken, not the slots'.
  EXPECT_EQ(item_total(170), 1);
  EXPECT_EQ(item_total(172), 1);
  EXPECT_EQ(item_total(174), 1);
  EXPECT_EQ(msg_line1, translate("Potion was successfully mixed:") + " " + item_def(1015).name.str());
  EXPECT_EQ(playerdata.experience, 50);
}

TEST_F(Potions, FailuresAreRememberedFromAlchemyOne) {
  // An unrelated recipe occupies record 0, so a remembered failure has to go into record 1, the
  // first empty one.
  potionrecipes[0] = {174, 170, 172, 1014, 1, 0};
  for (int32_t alchemy : {0, 1}) {
    SCOPED_TRACE(alchemy);
    for (size_t i = 1; i < potionrecipes.size(); ++i) potionrecipes[i] = {};
    reset_inventory();
    playerdata.alchemy = alchemy;
    give({{171, 3}, {173, 3}, {175, 3}});
    open(115);
    fill(171, 173, 175);
    EXPECT_FALSE(cook_or_mix());
    EXPECT_EQ(msg_line1, translate("Sorry, this mixture did not work"));
    EXPECT_EQ(item_total(171), 2);
    // A remembered failure keeps its ingredients, has no result, is inactive and counts as known.
    // Without Alchemy record 1 stays empty.
    const TPotionRecipe want = alchemy ? TPotionRecipe{171, 173, 175, 0, 0, 1} : TPotionRecipe{};
    EXPECT_EQ(potionrecipes[1].ingredient1, want.ingredient1);
    EXPECT_EQ(potionrecipes[1].known, want.known);
    EXPECT_EQ(potionrecipes[1].active, 0);
    // Again: without Alchemy it is wasted once more, with it nothing happens at all.
    msg_line1.clear();
    EXPECT_FALSE(cook_or_mix());
    EXPECT_EQ(item_total(171), alchemy ? 2 : 1);
    EXPECT_EQ(msg_line1.empty(), alchemy == 1);
  }
}

TEST_F(Potions, AFullTableForgetsTheFailureAndAnUnstoredPotionTakesNothing) {
  // With all 1000 records in use there is no place to remember the failure. The ingredients are
  // still used up, which empties the three slots.
  for (auto& r : potionrecipes) r = {1, 2, 3, 1014, 1, 0};
  playerdata.alchemy = 5;
  give({{171, 1}, {173, 1}, {175, 1}});
  open(115);
  fill(171, 173, 175);
  EXPECT_FALSE(cook_or_mix());
  EXPECT_EQ(potionrecipes[999].ingredient1, 1);
  EXPECT_EQ(mix_slots, (std::array<int32_t, 3>{}));
  // Nowhere to put the potion (a full inventory, no player to drop it beside): the recipe
  // is found, but nothing is taken and nothing praised.
  potionrecipes[0] = {170, 172, 174, 1014, 1, 0};
  fill_inventory(5, 999);
  // Each ingredient is the last of its stack. If they were taken before the potion was stored,
  // these slots would empty and the potion would fit after all.
  itemslots[10] = {170, 1};
  itemslots[11] = {172, 1};
  itemslots[12] = {174, 1};
  // With a player standing there, an item that finds no slot can be dropped beside him, so both
  // ways have to be closed.
  player = nullptr;
  fill(170, 172, 174);
  msg_line1.clear();
  playerdata.score = 0;
  // True means only that a recipe matched, and the recipe becomes known. The missing potion shows
  // in mix_result staying 0 and in the unchanged score and slots.
  EXPECT_TRUE(cook_or_mix());
  EXPECT_TRUE(potionrecipes[0].known);
  EXPECT_EQ(item_total(1014), 0);
  EXPECT_EQ(item_total(170), 1);
  EXPECT_EQ(playerdata.score, 0);
  EXPECT_TRUE(msg_line1.empty());
  EXPECT_EQ(mix_result, 0);
  EXPECT_EQ(mix_slots, (std::array<int32_t, 3>{170, 172, 174}));
}

TEST_F(Potions, FoundRowsByAlchemyAndOnlyThoseThatFit) {
  // Twelve found potions and eight remembered failures are set up. The last two fields, active and
  // known, are 1 and 1 for a found potion and 0 and 1 for a failure.
  for (int32_t i = 0; i < 12; ++i) potionrecipes[size_t(i)] = {170, 171, 172, 1014 + i % 3, 1, 1};
  for (int32_t i = 12; i < 20; ++i) potionrecipes[size_t(i)] = {173, 174, 175, 0, 0, 1};
  potionrecipes[20] = {176, 176, 176, 1016, 1, 0};  // not yet found
  open(115);
  // Counts the pictures in the column at x = 750 between two heights; potions are listed from 130
  // to 449 and failures from 530 to 749.
  const auto rows = [](float y0, float y1) {
    int32_t n = 0;
    for (const ItemDraw& e : potion_draws())
      if (e.kind == ItemDraw::Picture && e.x == 750 && e.y >= y0 && e.y <= y1) ++n;
    return n;
  };
  // Alchemy 0 shows no rows, 1 and 2 show the potions, and 3 adds the failures.
  const struct {
    int32_t alchemy, found, failed;
  } cases[] = {{0, 0, 0}, {1, potion_rows_shown, 0}, {2, potion_rows_shown, 0},
               {3, potion_rows_shown, failure_rows_shown}};
  for (const auto& c : cases) {
    playerdata.alchemy = c.alchemy;
    EXPECT_EQ(rows(130, 449), c.found) << c.alchemy;
    EXPECT_EQ(rows(530, 749), c.failed) << c.alchemy;
  }
  // Every drawn row lies inside its border.
  for (const ItemDraw& e : potion_draws())
    if (e.kind == ItemDraw::Picture && e.w == 32) { EXPECT_TRUE(e.y + 32 <= 450 || (e.y >= 530 && e.y + 32 <= 750)); }
}

TEST_F(Potions, NextIngredient) {
  give({{176, 1}, {171, 1}, {1104, 2}, {174, 1}});
  open(115);
  // The first argument is the item now in the mixing slot, the second the slot from 1 to 3. The
  // search goes by inventory position and not by id, so 176 comes before 171.
  next_potioningredient(0, 1);
  EXPECT_EQ(mix_slots[0], 176);
  next_potioningredient(176, 1);  // on past the last: back to the first, which is no step up
  EXPECT_EQ(mix_slots[0], 0);
  next_potioningredient(0, 1);
  // Slot 1 holds 176 again, so slot 2 skips it and takes 171. The next step passes over 1104,
  // which is food, and reaches 174.
  next_potioningredient(0, 2);
  EXPECT_EQ(mix_slots[1], 171);
  next_potioningredient(171, 2);
  EXPECT_EQ(mix_slots[1], 174);
  // 176 and 174 are taken by the other two slots, which leaves 171.
  next_potioningredient(0, 3);
  EXPECT_EQ(mix_slots[2], 171);
  // Only one plant at all: slot 2 cannot hold slot 1's.
  reset_inventory();
  give({{170, 5}});
  open(115);
  next_potioningredient(0, 1);
  next_potioningredient(0, 2);
  EXPECT_EQ(mix_slots, (std::array<int32_t, 3>{170, 0, 0}));
  // The clicks enable the button only with three slots filled; food at the cooking cauldron.
  reset_inventory();
  give({{1100, 1}, {1103, 1}, {1104, 1}, {170, 1}});
  open(114);
  // The three mixing slots lie 120 apart, and each click advances the slot under it. 170 is held
  // as well but is never offered here, as it is no food.
  for (float x : {150.0f, 270.0f}) potion_mouse_down(x, 400);
  EXPECT_FALSE(enabled(0));
  potion_mouse_down(390, 400);
  EXPECT_EQ(mix_slots, (std::array<int32_t, 3>{1100, 1103, 1104}));
  EXPECT_TRUE(enabled(0));
}

TEST_F(Potions, TheRecipeFileReadsHostileRecordsAsEmpty) {
  potionrecipes[0] = {174, 170, 172, 1014, 1, 0};
  potionrecipes[7] = {171, 173, 175, 0, 0, 1};
  potionrecipes[999] = {176, 177, 170, 1016, 1, 1};
  std::vector<uint8_t> image = recipes_image();
  // 1000 records of 20 bytes each.
  ASSERT_EQ(image.size(), 20000u);
  // Points at a byte of a record: ingredients at offsets 0, 4 and 8, the result at 12, the active
  // flag at 16 and the known flag at 17.
  const auto at = [&](size_t rec, size_t off) { return image.data() + potion_recipe_size * rec + off; };
  EXPECT_EQ(*at(999, 0), 176);
  EXPECT_EQ(*at(999, 16), 1);
  EXPECT_EQ(*at(999, 17), 1);
  // Hostile records: an ingredient past the catalogue, a negative result, an active record
  // that makes nothing, a flag of 7 (any non-zero is true).
  const auto put = [&](size_t rec, size_t off, int32_t v) {
    // Stores the number lowest byte first, as the file holds it: 5000 becomes 0x88, 0x13, 0, 0.
    for (int k = 0; k < 4; ++k) at(rec, off)[k] = uint8_t(uint32_t(v) >> (8 * k));
  };
  put(1, 0, 5000);
  put(1, 12, 1014);
  *at(1, 16) = 1;
  put(2, 12, -4);
  put(3, 0, 170);
  *at(3, 16) = 1;
  put(4, 0, 170);
  put(4, 12, 1015);
  *at(4, 16) = 7;
  // Clears the table, so whatever is found afterwards must come from the image.
  reset_potions();
  ASSERT_TRUE(read_recipes_image(image));
  EXPECT_EQ(potionrecipes[0].result, 1014);
  EXPECT_EQ(potionrecipes[7].known, 1);
  EXPECT_EQ(potionrecipes[999].ingredient2, 177);
  for (size_t i : {1, 2, 3}) {
    EXPECT_EQ(potionrecipes[i].ingredient1, 0) << i;
    EXPECT_EQ(potionrecipes[i].result, 0) << i;
    EXPECT_EQ(potionrecipes[i].active, 0) << i;
  }
  // The flag of 7 is stored as 1, and writing the table out again puts 1 in the file, not 7.
  EXPECT_EQ(potionrecipes[4].active, 1);
  EXPECT_EQ(recipes_image()[potion_recipe_size * 4 + 16], 1);
}

// ---- enchanting ----

class Enchanting : public Crafting {
 protected:
  void SetUp() override {
    Crafting::SetUp();
    // Enchanting turns the item into a unique record, so that table has to be set up first.
    init_unique_items();
    // With magic 0 every attempt is refused.
    playerdata.magic = 4;
    station = 111;
    init_enchant_screen();
  }
  // Returns a reference, so the tests can both equip an item and check what is left of it.
  static TItemSlot& eq(EquipSlot s) { return playerdata.equipment[size_t(s)]; }
};

TEST_F(Enchanting, AnEquippedSwordIsTakenFirstAndBecomesAUniqueItem) {
  // The same sword is worn and carried, so the test can tell which of the two is used up.
  eq(eq_weapon) = {2033, 1};
  give({{2033, 1}, {179, 1}, {1024, 2}});
  next_enchantitem(0, false);
  next_enchantgem(0);
  next_enchantextra(0);
  EXPECT_EQ(enchant_choice, 2033);
  // enchant_first records where the item was found: 1 is the equipped weapon. Further down, 5
  // stands for the equipped helmet, 105 for inventory slot 5 and -1 for nothing found.
  EXPECT_EQ(enchant_first, 1);
  EXPECT_EQ(enchant_gem, 179);
  EXPECT_EQ(enchant_extra, 1024);
  playerdata.score = 10;
  playerdata.experience = 3;
  playerdata.day = 2;
  enchant_mouse_down(0, 0);  // a click off the Next areas refreshes the button
  EXPECT_TRUE(enabled(0));
  press_button(0, enchant_mouse_down);
  EXPECT_EQ(eq(eq_weapon).count, 0);
  EXPECT_EQ(item_total(2033), 1);
  EXPECT_EQ(item_total(179), 0);
  EXPECT_EQ(item_total(1024), 1);
  EXPECT_EQ(playerdata.score, 110);
  // Enchanting adds 100 to the score but, unlike crafting and cooking, no experience.
  EXPECT_EQ(playerdata.experience, 3);
  EXPECT_EQ(dayhistory[2][day_enchanted], 1);
  int32_t uniques = 0;
  for (int32_t k = 0; k < inventory_slots; ++k) uniques += is_unique_id(itemslots[size_t(k)].id);
  EXPECT_EQ(uniques, 1);
  EXPECT_EQ(enchant_choice, 2033);  // one still held
  EXPECT_EQ(enchant_gem, 0);
  EXPECT_EQ(enchant_extra, 1024);
  // The only 179 is used up, so its slot empties and the button goes off. The sword and the 1024
  // stay selected because one of each is still held.
  EXPECT_FALSE(enabled(0));
  EXPECT_EQ(msg_line1, translate("Successfully enchanted: ") + " " + item_def(2033).name.str());
}

TEST_F(Enchanting, WithoutMagicOrWithAFullTableNothingIsTaken) {
  give({{2033, 1}, {178, 1}, {1022, 1}});
  enchant_choice = 2033;
  enchant_gem = 178;
  enchant_extra = 1022;
  playerdata.magic = 0;
  playerdata.score = 0;
  EXPECT_FALSE(enchant_item());
  EXPECT_EQ(msg_line1, translate("You do not have magic ability") + " " + item_def(2033).name.str());
  EXPECT_EQ(craft_notice_timer, 10);
  playerdata.magic = 4;
  // A base_id in every record leaves none free for a new unique item.
  for (auto& u : uniqueitems) u.base_id = 2001;
  EXPECT_FALSE(enchant_item());
  EXPECT_EQ(msg_line1, translate("No item can be enchanted now"));
  for (int32_t id : {2033, 178, 1022}) EXPECT_EQ(item_total(id), 1) << id;
  EXPECT_EQ(playerdata.score, 0);
  // While craft_notice_timer is above 0 the status repeats the last message; at 0 it returns to
  // the general prompt.
  EXPECT_EQ(enchant_status(), msg_line1);
  craft_notice_timer = 0;
  EXPECT_EQ(enchant_status(), "Choose an item to enchant and a crystal and an element to use");
}

TEST_F(Enchanting, NextWalksTheGear) {
  // Nothing equipped, gear in slots 3 and 7: the clicks alternate.
  itemslots[3] = {2501, 1};
  itemslots[7] = {2601, 1};
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    enchant_mouse_down(180, 420);
    seen.push_back(enchant_choice);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{2501, 2601, 2501, 2601}));
  const RButton& b = buttons[0];
  // The caption is split over two lines, so spaces are removed from both sides and only the
  // letters are compared.
  const auto words = [](std::string t) {
    t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
    return t;
  };
  EXPECT_EQ(words(b.sCaption + b.sCaption2), words(translate("Enchant") + item_def(2601).name.str()));
  // No candidate at all: the slot stays empty.
  reset_inventory();
  init_enchant_screen();
  next_enchantitem(0, false);
  EXPECT_EQ(enchant_choice, 0);
  EXPECT_EQ(enchant_first, -1);
  // A Wizard Staff is no weapon the search offers, but one in the inventory is.
  eq(eq_weapon) = {2050, 1};
  next_enchantitem(0, false);
  EXPECT_EQ(enchant_choice, 0);
  // The equipped 2050 was passed over, so this copy in the inventory is the one that gets chosen.
  itemslots[5] = {2050, 1};
  next_enchantitem(0, false);
  EXPECT_EQ(enchant_choice, 2050);
  EXPECT_EQ(enchant_first, 105);
  // An equipped helmet comes before the inventory, the weapon before both.
  eq(eq_helmet) = {2602, 1};
  init_enchant_screen();
  next_enchantitem(0, false);
  EXPECT_EQ(enchant_first, 5);
  eq(eq_weapon) = {2032, 1};
  init_enchant_screen();
  next_enchantitem(0, false);
  EXPECT_EQ(enchant_first, 1);
  // Starting from the equipped weapon, the walk goes on to the helmet, the next worn piece it
  // offers.
  next_enchantitem(enchant_choice, false);
  EXPECT_EQ(enchant_first, 5);
}

TEST_F(Enchanting, NextCrystalAndElement) {
  give({{179, 1}});
  next_enchantgem(0);
  next_enchantgem(179);
  EXPECT_EQ(enchant_gem, 179);  // one kind only: kept
  // Overwrites slots 10 to 15, including the single 179 from before.
  give({{179, 1}, {178, 1}, {181, 1}, {1025, 1}, {1023, 1}, {5, 3}});
  enchant_gem = 0;
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    next_enchantgem(enchant_gem);
    seen.push_back(enchant_gem);
  }
  // From 179 the lower 178 is passed over and 181 follows. Nothing higher comes after 181, so the
  // search returns to the first crystal held, which is 179 again.
  EXPECT_EQ(seen, (std::vector<int32_t>{179, 181, 179, 181}));
  // Only higher ids come next: from the Water element the Earth element is never reached.
  next_enchantextra(0);
  EXPECT_EQ(enchant_extra, 1025);
  next_enchantextra(enchant_extra);
  EXPECT_EQ(enchant_extra, 1025);
  // Hover: the Next areas' label and the slots' tooltips.
  enchant_mouse_move(150, 420);
  EXPECT_EQ(tooltip_lines[0], translate("Next"));
  enchant_mouse_move(900, 300);
  EXPECT_EQ(tooltip_lines[0], item_def(1025).name.str());
}

}  // namespace
}  // namespace vdx::testing
