// The item screens' rules: tooltips, the inventory with chest and trade, the equipment and the
// skill screen, and the character preview's draws, headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "character/item_screens.h"
#include "character/preview.h"
#include "character/stats.h"
#include "character/tooltips.h"
#include "character_fixture.h"
#include "engine/input.h"
#include "screens/game_start.h"
#include "screens/input_routing.h"
#include "screens/selection.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/startup.h"
#include "story/talk.h"
#include "story/tutorial.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"

namespace vdx::testing {
namespace {

// Layout point of the middle of inventory slot k, and of container cell (c, r).
struct Pt {
  float x, y;
};
Pt slot_pt(int32_t k) { return {470.0f + 54.0f * float(k % 10) + 10, 16.0f + 54.0f * float(k / 10) + 10}; }
Pt cell_pt(int32_t c, int32_t r) { return {110.0f + 54.0f * float(c) + 10, 90.0f + 54.0f * float(r) + 10}; }

class ItemScreens : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    reset_item_screens();
    reset_tooltips();
    reset_preview();
    reset_containers();
    for (auto& l : tooltip_lines) l.clear();
    for (auto& m : mouse_texts) m = {};
    arcademode = tutorial = false;
    screenhints.fill(false);
    talk_npc = 0;
    start_game(false);  // the tooltip labels
    color_better = argb(255, 150, 210, 150);
    color_worse = argb(255, 210, 150, 150);
    label_equipped = "Equipped:";
    label_this = "This:";
    ui_scale_x = ui_scale_y = 1;
    TPlayerData& p = playerdata;
    p.power = p.magic = 20;
    p.fighting = p.intelligence = 5;
    p.trading = 0;
    cursor_item = {};
  }
  void TearDown() override {
    npc_talk = false;
    CharacterTest::TearDown();
  }

  static bool played(int32_t k) {
    return soundsystem->sound(SFX_FIRST_SLOT + k)->play_count() > 0;
  }
  static TItemSlot& eq(EquipSlot s) { return playerdata.equipment[size_t(s)]; }
  // A unique record made from a catalogue item; returns its id.
  static int32_t make_unique(int32_t index, int32_t base, const char* name) {
    TUniqueItem& u = uniqueitems[size_t(index)];
    u = {};
    u.name.set(name);
    u.base_id = base;
    return 4000 + index;
  }
  static void open_chest(int32_t kind) {
    containers[1].kind = kind;
    opened_container = 1;
    set_containersize();
    init_inventory_screen();
    screen_state = 17;
  }
  static void open_trade(int32_t kind) {
    containers[0] = {};
    containers[0].kind = 1;
    talk_npc = kind;
    npc_talk = true;
    opened_container = 0;
    start_Trade();
  }
  static void click17(Pt p) { inventory_mouse_down(p.x, p.y); }
  static void click29(Pt p) { equipment_mouse_down(p.x, p.y); }
};

// ---- tooltips ----

TEST_F(ItemScreens, TooltipCases) {
  itemdata[2031].damage = 4;
  itemdata[2032].damage = 5;
  itemdata[77] = {};
  itemdata[77].damage = 1;
  itemdata[77].weight = 3;
  itemdata[2032].req_power = itemdata[2032].req_fighting = 0;
  itemdata[2032].req_magic = itemdata[2032].req_intelligence = 0;

  // A wooden pickaxe hovered with an iron one worn: tier 3 against 1, worse.
  eq(eq_pickaxe) = {2003, 1};
  get_iteminfo(2001);
  EXPECT_EQ(tooltip_lines[0], "Wooden Pickaxe");
  EXPECT_EQ(mouse_texts[0].text, "Mining: Equipped: 3 This: 1");
  EXPECT_EQ(mouse_texts[0].color, color_worse);

  // The very sword worn: only "Equipped".
  eq(eq_weapon) = {2031, 1};
  get_iteminfo(2031);
  EXPECT_EQ(mouse_texts[0].text, "Equipped");
  EXPECT_TRUE(mouse_texts[1].text.empty());
  get_iteminfo(2032);
  EXPECT_EQ(mouse_texts[0].text, "Damage: Equipped: 4 This: 5");
  EXPECT_EQ(mouse_texts[0].color, color_better);

  // No name: the id; damage 1: no damage part.
  get_iteminfo(77);
  EXPECT_EQ(tooltip_lines[0], "77");
  EXPECT_EQ(tooltip_lines[1], screentexts[127] + " 3  ");

  // Requirements above the character's levels.
  itemdata[2032].req_power = 25;
  get_iteminfo(2032);
  EXPECT_FALSE(item_usable);
  EXPECT_EQ(tooltip_lines[3], screentexts[131] + " " + screentexts[129] + " 25  ");
  itemdata[2032].req_power = 0;
  get_iteminfo(2032);
  EXPECT_TRUE(item_usable);
  EXPECT_TRUE(tooltip_lines[3].empty());

  // Ids outside the catalogue and free unique records describe nothing.
  for (int32_t id : {0, -4, 5000, 4500}) {
    tooltip_lines[0] = "old";
    get_iteminfo(id);
    EXPECT_TRUE(tooltip_lines[0].empty()) << id;
  }
}

TEST_F(ItemScreens, UniqueTooltipAndComparison) {
  itemdata[2031].damage = 4;
  eq(eq_weapon) = {2031, 1};
  const int32_t id = make_unique(3, 2031, "Biter");
  uniqueitems[3].add_damage = 3;
  uniqueitems[3].mana = 2;
  get_iteminfo(id);
  EXPECT_EQ(tooltip_lines[0], "Biter");
  EXPECT_EQ(tooltip_lines[2], screentexts[132] + "3  " + screentexts[139] + "2  ");
  std::vector<std::string> lines;
  for (const auto& m : mouse_texts)
    if (!m.text.empty()) lines.push_back(m.text);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Damage: Equipped: 4 This: 4",
                       "Weight: Equipped: " + std::to_string(itemdata[2031].weight) +
                           " This: " + std::to_string(itemdata[2031].weight),
                       "Additional Damage: Equipped: 0 This: 3",
                       "Mana +: Equipped: 0 This: 2",
                   }));
  EXPECT_EQ(mouse_texts[2].color, color_better);
  EXPECT_EQ(mouse_texts[3].color, color_compare_neutral);
  // The description falls back to the base item's when its own is blank.
  itemdata[2031].desc1.set("A sword of wood.");
  itemdata[size_t(id)].desc1.set("  ");
  tooltip_item = 0;
  get_iteminfo(id);
  EXPECT_EQ(tooltip_title, "A sword of wood.");
}

// A worn enchanted piece is judged by its base item, as the fights judge it; an empty tool
// slot is tier 0.
TEST_F(ItemScreens, WornUniqueToolsAndWeaponsCompareByTheirBaseItem) {
  itemdata[2032].damage = 5;
  itemdata[2031].damage = 4;
  eq(eq_pickaxe) = {make_unique(1, 2003, "Digger"), 1};
  get_iteminfo(2001);
  EXPECT_EQ(mouse_texts[0].text, "Mining: Equipped: 3 This: 1");
  eq(eq_weapon) = {make_unique(2, 2032, "Slicer"), 1};
  get_iteminfo(2031);
  EXPECT_EQ(mouse_texts[0].text, "Damage: Equipped: 5 This: 4");
  EXPECT_EQ(mouse_texts[0].color, color_worse);
  eq(eq_pickaxe) = {};
  get_iteminfo(2001);
  EXPECT_EQ(mouse_texts[0].text, "Mining: Equipped: 0 This: 1");
  EXPECT_EQ(mouse_texts[0].color, color_better);
}

TEST_F(ItemScreens, TradePricesInTheTooltip) {
  itemdata[2510].price = 100;
  open_trade(31);
  playerdata.trading = 5;
  trade_side = 0;
  get_iteminfo(2510);
  EXPECT_NE(tooltip_lines[1].find(screentexts[149] + " 20"), std::string::npos)
      << tooltip_lines[1];
  trade_side = 1;
  get_iteminfo(2510);
  EXPECT_NE(tooltip_lines[1].find(screentexts[148] + " 100"), std::string::npos)
      << tooltip_lines[1];
}

// ---- prices ----

TEST_F(ItemScreens, TradePriceFactorTable) {
  const struct {
    int32_t kind, id;
    float factor;
  } cases[] = {
      {30, 7, 1.5f},    {30, 1010, 1.5f}, {30, 2050, 1.0f}, {30, 2553, 1.0f}, {30, 2554, 0.5f},
      {30, 2808, 1.0f}, {30, 2809, 0.5f}, {31, 1, 1.0f},    {31, 4500, 1.0f}, {32, 1003, 1.5f},
      {32, 2606, 1.0f}, {33, 175, 1.5f},  {33, 180, 1.0f},  {33, 1015, 1.0f}, {35, 1009, 1.75f},
      {35, 2612, 1.0f}, {35, 2613, 0.5f}, {38, 1, 0.25f},   {39, 180, 1.75f}, {38, 250, 1.0f},
      {38, 3500, 1.25f}, {39, 4100, 1.5f}, {40, 5, 1.25f},  {40, 205, 1.25f}, {40, 1007, 1.5f},
      {40, 2003, 1.0f}, {40, 2510, 1.0f}, {40, 500, 0.75f}, {42, 1150, 1.0f}, {42, 5, 0.25f},
      {45, 172, 1.25f}, {45, 179, 1.0f},  {45, 1016, 1.0f}, {43, 2031, 0.5f}, {44, 1, 0.5f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(trade_price_factor(c.kind, c.id), c.factor) << c.kind << " " << c.id;
}

TEST_F(ItemScreens, SellPriceDividesByTenLessTrading) {
  talk_npc = 31;
  itemdata[500].price = 100;
  itemdata[501].price = 10;
  playerdata.trading = 5;
  EXPECT_EQ(sell_price(500), 20);
  talk_npc = 33;  // factor 0.5: 10 div 9 = 1, 0.5 rounds to 0
  playerdata.trading = 1;
  EXPECT_EQ(sell_price(501), 0);
}

// ---- inventory clicks ----

TEST_F(ItemScreens, InventoryClicksPickMergePutAndSwap) {
  init_inventory_screen();
  screen_state = 17;
  itemslots[12] = {4, 5};
  itemslots[13] = {4, 3};
  itemslots[14] = {7, 2};
  click17(slot_pt(12));
  EXPECT_EQ(cursor_item, (TItemSlot{4, 5}));
  EXPECT_EQ(itemslots[12].count, 0);
  click17(slot_pt(13));  // the same id: into the hand
  EXPECT_EQ(cursor_item, (TItemSlot{4, 8}));
  EXPECT_EQ(itemslots[13], (TItemSlot{}));
  click17(slot_pt(14));  // another id: swap
  EXPECT_EQ(cursor_item, (TItemSlot{7, 2}));
  EXPECT_EQ(itemslots[14], (TItemSlot{4, 8}));
  click17(slot_pt(13));  // an empty slot: put down
  EXPECT_EQ(itemslots[13], (TItemSlot{7, 2}));
  EXPECT_EQ(cursor_item, (TItemSlot{}));
}

TEST_F(ItemScreens, InventoryClicksFindTheNearestCorner) {
  const struct {
    float x, y;
    int32_t slot;
  } cases[] = {
      {470 + 54 * 3 - 10, 16 + 54 * 2 + 5, 23},   // 10 left of a slot's left edge
      {470 + 54 * 3 + 36, 16 + 54 * 2 + 5, 24},   // its right third: the next slot
      {470 + 54 * 3 + 20, 16 + 54 * 2 + 30, 33},  // its lower half: the slot below
      {470 + 54 * 9 + 20, 30, 9},
      {470 + 54 * 9 + 30, 30, -1},  // past column 9
      {480, 16 + 54 * 9 + 30, -1},  // past row 9
      {461, 16, 0},
      {460, 16, -1},  // the panel starts right of 460
  };
  for (const auto& c : cases) EXPECT_EQ(panel_click_slot(c.x, c.y), c.slot) << c.x << "," << c.y;
  // The hover's rows lie 4 lower.
  EXPECT_EQ(panel_click_slot(480, 16 + 54 + 28), 20);
  EXPECT_EQ(panel_hover_slot(480, 16 + 54 + 28), 10);
  init_inventory_screen();
  itemslots[5] = {3, 1};
  click17({470 + 54 * 10 + 30, 30});  // off the grid: nothing
  EXPECT_EQ(cursor_item, (TItemSlot{}));
  EXPECT_EQ(itemslots[5], (TItemSlot{3, 1}));
}

TEST_F(ItemScreens, TheTrashKeepsOnlyTheLastStack) {
  init_inventory_screen();
  cursor_item = {4, 5};
  click17({200, 350});
  EXPECT_EQ(trash_slot, (TItemSlot{4, 5}));
  cursor_item = {7, 1};
  click17({200, 350});  // the first stack is gone
  EXPECT_EQ(trash_slot, (TItemSlot{7, 1}));
  EXPECT_EQ(cursor_item, (TItemSlot{}));
  click17({200, 350});
  EXPECT_EQ(cursor_item, (TItemSlot{7, 1}));
  EXPECT_EQ(trash_slot, (TItemSlot{}));
  cursor_item = {};
  click17({200, 350});  // an empty trash leaves the hand empty
  EXPECT_EQ(cursor_item, (TItemSlot{}));
  EXPECT_EQ(trash_slot, (TItemSlot{}));
  trash_slot = {7, 1};
  // No trash beside a chest.
  open_chest(108);
  cursor_item = {3, 2};
  click17({200, 350});
  EXPECT_EQ(trash_slot, (TItemSlot{7, 1}));
}

TEST_F(ItemScreens, ChestClicksAndTakeAll) {
  open_chest(112);  // 4 x 4
  EXPECT_EQ(container_cols, 4);
  TContainer& c = containers[1];
  c.slots[7 * 2 + 1] = {8, 3};
  click17(cell_pt(2, 1));
  EXPECT_EQ(cursor_item, (TItemSlot{8, 3}));
  click17(cell_pt(4, 1));  // where a fifth column would be
  EXPECT_EQ(cursor_item, (TItemSlot{8, 3}));
  click17(cell_pt(3, 3));
  EXPECT_EQ(c.slots[7 * 3 + 3], (TItemSlot{8, 3}));
  cursor_item = {8, 2};
  click17(cell_pt(3, 3));  // the same id: onto the slot
  EXPECT_EQ(c.slots[7 * 3 + 3], (TItemSlot{8, 5}));
  cursor_item = {9, 1};
  click17(cell_pt(3, 3));  // another: swap
  EXPECT_EQ(c.slots[7 * 3 + 3], (TItemSlot{9, 1}));
  EXPECT_EQ(cursor_item, (TItemSlot{8, 5}));
  cursor_item = {};
  c.slots[0] = {8, 1};
  click17({150, 92 + 54 * 4 + 50});  // take all
  EXPECT_EQ(c.slots[0].count, 0);
  EXPECT_EQ(c.slots[7 * 3 + 3].count, 0);
  EXPECT_EQ(item_total(8), 1);
  EXPECT_EQ(item_total(9), 1);
}

// ---- trade ----

TEST_F(ItemScreens, BuyingFromTheStock) {
  itemdata[2001].price = 50;
  itemdata[1017].price = 200;
  open_trade(31);
  EXPECT_EQ(screen_state, 17);
  EXPECT_TRUE(played(84));
  containers[0].slots[0] = {2001, 1};
  containers[0].slots[1] = {1017, 1};
  playerdata.money = 120;
  click17(cell_pt(0, 0));
  click17(cell_pt(0, 0));
  EXPECT_EQ(item_total(2001), 2);
  EXPECT_EQ(playerdata.money, 20);
  EXPECT_EQ(containers[0].slots[0], (TItemSlot{2001, 1}));  // stays in stock
  EXPECT_TRUE(played(93));
  click17(cell_pt(0, 0));  // not enough money: nothing, no message
  EXPECT_EQ(item_total(2001), 2);
  EXPECT_TRUE(msg_line1.empty());
  playerdata.money = 250;
  click17(cell_pt(0, 1));  // a skill book is sold once
  EXPECT_EQ(item_total(1017), 1);
  EXPECT_EQ(containers[0].slots[1].id, 0);
  EXPECT_EQ(playerdata.money, 50);
  // No room: nothing bought, the message for 6 seconds.
  fill_inventory(3, 1);
  click17(cell_pt(0, 0));
  EXPECT_EQ(playerdata.money, 50);
  EXPECT_EQ(msg_line1, "No free place in your inventory");
  EXPECT_FLOAT_EQ(msg_timer, 6.0f);
}

TEST_F(ItemScreens, SellingToTheTrader) {
  itemdata[500].price = 100;
  itemdata[501].price = 10;
  open_trade(31);
  playerdata.trading = 5;
  playerdata.money = 0;
  itemslots[20] = {500, 2};
  itemslots[21] = {501, 1};
  click17(slot_pt(20));
  click17(slot_pt(20));
  EXPECT_EQ(playerdata.money, 40);
  EXPECT_EQ(itemslots[20], (TItemSlot{500, 0}));  // the id stays at count 0
  EXPECT_EQ(containers[0].slots[0], (TItemSlot{500, 2}));
  click17(slot_pt(20));  // nothing left
  EXPECT_EQ(playerdata.money, 40);
  talk_npc = 33;
  playerdata.trading = 1;
  click17(slot_pt(21));  // sells for 0: nothing
  EXPECT_EQ(itemslots[21], (TItemSlot{501, 1}));
  // The hover's price lines.
  inventory_mouse_move(slot_pt(20).x, slot_pt(20).y - 4);
  EXPECT_EQ(trade_side, 0);
  inventory_mouse_move(cell_pt(0, 0).x, cell_pt(0, 0).y);
  EXPECT_EQ(trade_side, 1);
  EXPECT_EQ(hover_text, screentexts[3] + " $100");
}

TEST_F(ItemScreens, TradeShowsTheStockAndTakesTheHeldItemBack) {
  cursor_item = {8, 2};
  open_trade(33);
  EXPECT_EQ(cursor_item, (TItemSlot{}));
  EXPECT_EQ(item_total(8), 2);
  EXPECT_TRUE(played(70));
  opened_container = 5;  // a stale chest: trade still shows the stock
  containers[5].kind = 108;
  inventory_left_draws();
  EXPECT_EQ(opened_container, 0);
  EXPECT_EQ(container_cols, 6);
  EXPECT_EQ(container_rows, 6);
}

TEST_F(ItemScreens, LeavingTradeInAndOutOfArcade) {
  for (bool arcade : {false, true}) {
    SCOPED_TRACE(arcade);
    arcademode = arcade;
    open_trade(31);
    hovered_button = 0;
    click17({20, 660});
    EXPECT_EQ(screen_state, 8);
    EXPECT_EQ(npc_talk, !arcade);
  }
}

TEST_F(ItemScreens, AnOpenHintTakesTheButtonClick) {
  init_inventory_screen();
  screen_state = 17;
  screenhints[0] = true;
  close_hint_caption = "Close this hint";
  add_button(close_hint_caption, -1, false, 0, 0, 0, 400, 500, 0, 0.6f, 0.6f, true);
  hovered_button = 0;
  click17({20, 660});
  EXPECT_EQ(screen_state, 17);
  EXPECT_FALSE(screenhints[0]);
  ASSERT_EQ(button_count, 1);
  EXPECT_EQ(buttons[0].stext, "Quit Inventory");
  click17({20, 660});
  EXPECT_EQ(screen_state, 8);
}

TEST_F(ItemScreens, PanelCountsAndGreyedItems) {
  itemslots[0] = {4, 1};
  itemslots[1] = {4, 7};
  itemslots[2] = {4, 1234};
  itemslots[3] = {2600, 1};
  std::vector<std::string> texts;
  for (const ItemDraw& d : inventory_panel_draws(false))
    if (d.kind == ItemDraw::Text) texts.push_back(d.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"007", "1234"}));
  // The equipment look: wearable pieces lit, the rest greyed.
  std::vector<std::pair<int32_t, bool>> icons;
  int32_t lit = 0;
  for (const ItemDraw& d : inventory_panel_draws(true)) {
    if (d.kind == ItemDraw::Icon) icons.push_back({d.item, d.enabled});
    if (d.kind == ItemDraw::Picture && d.texture == 32) ++lit;
  }
  EXPECT_EQ(icons, (std::vector<std::pair<int32_t, bool>>{
                       {4, false}, {4, false}, {4, false}, {2600, true}}));
  EXPECT_EQ(lit, 1);
}

// ---- equipment ----

TEST_F(ItemScreens, EquipmentClicksByRange) {
  init_equipment_screen();
  screen_state = 29;
  const struct {
    const char* name;
    Pt at;
    EquipSlot slot;
    int32_t accepted, refused, sound;
  } cases[] = {
      {"helmet", {190, 90}, eq_helmet, 2600, 2700, 110},
      {"weapon", {60, 390}, eq_weapon, 2040, 2020, 108},
      {"spell", {110, 400}, eq_spell, 3001, 2031, -1},
      {"shield", {290, 390}, eq_shield, 2119, 2120, 113},
      {"armour", {180, 320}, eq_armor, 2550, 2600, 111},
      {"trousers", {200, 550}, eq_trousers, 2800, 2700, 107},
      {"boots", {200, 690}, eq_boots, 2700, 2800, 112},
      {"gloves", {110, 480}, eq_gloves, 2400, 2300, -1},
      {"pickaxe", {380, 320}, eq_pickaxe, 2010, 2011, 109},
      {"axe", {380, 440}, eq_axe, 2011, 2021, 109},
      {"hammer", {380, 560}, eq_hammer, 2021, 2001, 53},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_sfx();
    eq(c.slot) = {};
    cursor_item = {c.refused, 1};
    click29(c.at);
    EXPECT_EQ(eq(c.slot), (TItemSlot{}));
    EXPECT_EQ(cursor_item, (TItemSlot{c.refused, 1}));
    cursor_item = {c.accepted, 1};
    click29(c.at);
    EXPECT_EQ(eq(c.slot), (TItemSlot{c.accepted, 1}));
    EXPECT_EQ(cursor_item, (TItemSlot{}));
    if (c.sound >= 0) {
      EXPECT_TRUE(played(c.sound));
    }
    click29(c.at);  // an empty hand takes it off
    EXPECT_EQ(cursor_item, (TItemSlot{c.accepted, 1}));
    EXPECT_EQ(eq(c.slot), (TItemSlot{}));
    cursor_item = {};
  }
}

TEST_F(ItemScreens, EquipmentUniqueNarrowingRequirementsAndRings) {
  init_equipment_screen();
  const int32_t from2010 = make_unique(1, 2010, "Top pick");
  const int32_t from2009 = make_unique(2, 2009, "Good pick");
  cursor_item = {from2010, 1};
  click29({380, 320});
  EXPECT_EQ(eq(eq_pickaxe).id, 0);
  cursor_item = {from2009, 1};
  click29({380, 320});
  EXPECT_EQ(eq(eq_pickaxe).id, from2009);
  // A spell slot takes no unique item.
  cursor_item = {make_unique(3, 3001, "Odd spell"), 1};
  click29({110, 400});
  EXPECT_EQ(eq(eq_spell).id, 0);
  // Requirements not met: refused with the message.
  itemdata[2601].req_power = 30;
  cursor_item = {2601, 1};
  click29({190, 90});
  EXPECT_EQ(eq(eq_helmet).id, 0);
  EXPECT_EQ(msg_line1, "You need more Power.");
  // Three identical rings go into one slot together.
  cursor_item = {2300, 3};
  click29({270, 470});
  EXPECT_EQ(eq(eq_ring1), (TItemSlot{2300, 3}));
  cursor_item = {2301, 1};
  click29({320, 470});
  EXPECT_EQ(eq(eq_ring2), (TItemSlot{2301, 1}));
}

TEST_F(ItemScreens, EquipmentHoverAndValues) {
  itemdata[2031].damage = 4;
  itemdata[2100].damage = 1;
  eq(eq_weapon) = {make_unique(4, 2031, "Old Blade"), 1};
  eq(eq_shield) = {2100, 1};
  equipment_mouse_move(60, 390);
  EXPECT_EQ(tooltip_lines[0], "Old Blade");
  equipment_mouse_move(10, 700);
  EXPECT_TRUE(tooltip_lines[0].empty());
  init_equipment_screen();
  std::vector<std::string> texts;
  for (const ItemDraw& d : equipment_draws())
    if (d.kind == ItemDraw::Text && d.x == 260 && d.y <= 180) texts.push_back(d.text);
  ASSERT_GE(texts.size(), 2u);
  // Attack of an enchanted weapon is its base item's damage.
  EXPECT_EQ(texts[0], "Attack:4");
  EXPECT_EQ(texts[1], "Defend:1");
}

// Through the window's events: a double click comes before its second press.
class DoubleClick : public ItemScreens {
 protected:
  void SetUp() override {
    ItemScreens::SetUp();
    init_equipment_screen();
    screen_state = 29;
  }
  static void dbl(Pt p) {
    const int x = int(p.x), y = int(p.y);
    g2::set_pointer(x, y);
    FormMouseDown(0, 0, x, y);
    FormMouseUp(0, 0, x, y);
    FormDblClick();
    FormMouseDown(0, 0, x, y);
    FormMouseUp(0, 0, x, y);
  }
};

TEST_F(DoubleClick, PutsAnInventoryPieceOnAndTheOldOneBack) {
  itemslots[30] = {2602, 1};
  eq(eq_helmet) = {2600, 1};
  dbl(slot_pt(30));
  EXPECT_EQ(eq(eq_helmet), (TItemSlot{2602, 1}));
  EXPECT_EQ(cursor_item, (TItemSlot{}));
  EXPECT_EQ(item_total(2600), 1);
  EXPECT_EQ(item_total(2602), 0);
  EXPECT_TRUE(played(110));
  EXPECT_EQ(probe::dblclick_presses_taken, 1);
}

// The old piece goes back before the chosen stack leaves: with the same id it would stack
// onto the chosen one and go with it.
TEST_F(DoubleClick, TheReturnedPieceIsNotLost) {
  itemslots[30] = {2602, 1};
  eq(eq_helmet) = {2602, 1};
  dbl(slot_pt(30));
  EXPECT_EQ(eq(eq_helmet), (TItemSlot{2602, 1}));
  EXPECT_EQ(item_total(2602), 1);
}

TEST_F(DoubleClick, SlotRulesAndTypes) {
  // On the worn helmet: taken off into the hand.
  eq(eq_helmet) = {2600, 1};
  dbl({190, 90});
  EXPECT_EQ(cursor_item, (TItemSlot{2600, 1}));
  EXPECT_EQ(eq(eq_helmet), (TItemSlot{}));
  cursor_item = {};
  // A shield from 2120 only by double click.
  itemslots[40] = {2125, 1};
  dbl(slot_pt(40));
  EXPECT_EQ(eq(eq_shield), (TItemSlot{2125, 1}));
  // The fireball spell into the weapon slot from the hand, when the spell slot refuses it.
  itemdata[3002].req_magic = 5;
  playerdata.magic = 0;
  cursor_item = {3002, 1};
  eq(eq_weapon) = {};
  dbl({60, 390});
  EXPECT_EQ(eq(eq_weapon).id, 3002);
  // Gloves and rings are not put on from the inventory.
  itemslots[41] = {2400, 1};
  dbl(slot_pt(41));
  EXPECT_EQ(eq(eq_gloves).id, 0);
  // Outside screen 29 nothing happens and the press is not taken.
  screen_state = 17;
  const int32_t taken = probe::dblclick_presses_taken;
  FormDblClick();
  EXPECT_FALSE(dblclick_took_press);
  EXPECT_EQ(probe::dblclick_presses_taken, taken);
}

// ---- skills ----

TEST_F(ItemScreens, SkillClicks) {
  playerdata.experience = 0;
  playerdata.next_level = 100;
  playerdata.skill_points = 3;
  playerdata.power = 18;
  init_char_screen();
  EXPECT_EQ(screentexts[1], "Choose an ability and click it to enhance it.");
  screen_state = 18;
  tutorial_step = 4;
  for (int i = 0; i < 3; ++i) char_mouse_down(200, 260);  // Power
  EXPECT_EQ(playerdata.power, 20);
  EXPECT_EQ(playerdata.skill_points, 1);
  EXPECT_EQ(tutorial_step, 6);
  // Energy: the poison limit follows, the actor gains 1.
  playerdata.energy = 24;
  actor.nenergy = 10;
  char_mouse_down(400, 640);  // row 3 column 1 is Climbing; Energy is row 1 column 1
  EXPECT_EQ(playerdata.climbing, 1);
  EXPECT_EQ(playerdata.skill_points, 0);
  EXPECT_EQ(screentexts[1], "Sorry, no more skillpoints to use.");
  playerdata.skill_points = 2;
  char_mouse_down(400, 390);
  EXPECT_EQ(playerdata.energy, 25);
  EXPECT_EQ(playerdata.poison_limit, 5);
  EXPECT_FLOAT_EQ(actor.nenergy, 11);
  // The right 20 pixels of a top cell: hover shows the skill, a click spends nothing.
  char_mouse_move(250, 260);
  EXPECT_EQ(overview_choice, 0);
  EXPECT_EQ(tooltip_lines[0], screentexts[46] + " Power");
  EXPECT_EQ(msg_line1, "Power");
  playerdata.power = 10;
  char_mouse_down(250, 260);
  EXPECT_EQ(playerdata.power, 10);
  clear_sfx();
  char_mouse_down(200, 630);  // Jumping
  EXPECT_EQ(playerdata.jumping, 1);
  EXPECT_TRUE(played(83));
  // Experience enough for a level: the help line asks for a prayer.
  playerdata.experience = 100;
  init_char_screen();
  EXPECT_EQ(screentexts[1], "Pray for skillpoints to enhance your skills");
}

TEST_F(ItemScreens, SkillBars) {
  const struct {
    int32_t v, m;
    int32_t empty, full;
    float last_full_x, last_full_y;
  } cases[] = {
      {20, 20, 20, 20, 90, 10},  // two rows of ten
      {25, 30, 30, 25, 40, 20},  // two rows and five in the third
      {3, 5, 5, 3, 40, 0},
      {7, 5, 5, 5, 80, 0},
  };
  for (const auto& c : cases) {
    const auto d = skillbar_draws(c.v, c.m, 0, 0);
    const auto n = [&](int32_t tex) {
      return std::count_if(d.begin(), d.end(), [&](const ItemDraw& e) { return e.texture == tex; });
    };
    EXPECT_EQ(n(41), c.empty) << c.v << "/" << c.m;
    EXPECT_EQ(n(42), c.full) << c.v << "/" << c.m;
    EXPECT_FLOAT_EQ(d.back().x, c.last_full_x);
    EXPECT_FLOAT_EQ(d.back().y, c.last_full_y);
  }
}

// ---- preview ----

std::vector<int32_t> meshes_of(const PreviewPlan& p) {
  std::vector<int32_t> m;
  for (const PreviewDraw& d : p.draws) m.push_back(d.mesh);
  return m;
}
const PreviewDraw* find_mesh(const PreviewPlan& p, int32_t mesh) {
  for (const PreviewDraw& d : p.draws)
    if (d.mesh == mesh) return &d;
  return nullptr;
}

TEST_F(ItemScreens, PreviewOfABareMan) {
  playerdata.gender = 0;
  playerdata.skin = 1;
  playerdata.head = 2;
  playerdata.hair = 3;
  const PreviewPlan p = preview_plan(0, 0, 0, 1, 0, {}, 640, 260);
  EXPECT_EQ(meshes_of(p), (std::vector<int32_t>{0, 50, 51, 52, 53, 56, 22, 65, 54, 55}));
  EXPECT_EQ(p.draws[0].kind, PreviewDraw::Pose);
  EXPECT_EQ(p.draws[1].texture, 61);
  EXPECT_EQ(find_mesh(p, 22)->texture, 51);  // head 2: skin + 50
  EXPECT_EQ(find_mesh(p, 65)->texture, 42);
  EXPECT_EQ(find_mesh(p, 57), nullptr);
  playerdata.hair = 0;
  EXPECT_EQ(find_mesh(preview_plan(0, 0, 0, 1, 0, {}, 640, 260), 65), nullptr);
}

TEST_F(ItemScreens, PreviewOfAWomanInPlate) {
  playerdata.gender = 1;
  playerdata.skin = 0;
  playerdata.hair = 0;
  eq(eq_armor) = {2551, 1};
  const PreviewPlan p = preview_plan(0, 0, 0, 1, 0, {}, 640, 260);
  EXPECT_EQ(meshes_of(p), (std::vector<int32_t>{0, 50, 51, 52, 53, 20, 43, 44, 45, 41, 54, 55}));
  EXPECT_EQ(find_mesh(p, 43)->texture, 76);
  EXPECT_EQ(find_mesh(p, 44)->texture, 76);
  EXPECT_EQ(find_mesh(p, 41)->texture, 76);
  const g2::Vec3 x = find_mesh(p, 41)->world.transform_dir({1, 0, 0});
  const g2::Vec3 y = find_mesh(p, 41)->world.transform_dir({0, 1, 0});
  EXPECT_NEAR(std::hypot(x.x, x.z), 1.1f, 1e-5);
  EXPECT_NEAR(y.y, 1.05f, 1e-5);
  // A unique plate with both looks shows the holy guards.
  const int32_t u = make_unique(5, 2551, "Saint's plate");
  uniqueitems[5].holy = uniqueitems[5].cursed = 1;
  eq(eq_armor) = {u, 1};
  EXPECT_EQ(find_mesh(preview_plan(0, 0, 0, 1, 0, {}, 640, 260), 44)->texture, 170);
  uniqueitems[5].holy = 0;
  EXPECT_EQ(find_mesh(preview_plan(0, 0, 0, 1, 0, {}, 640, 260), 45)->texture, 171);
}

TEST_F(ItemScreens, PreviewPiecesByBaseIdAndTamperedIds) {
  eq(eq_helmet) = {make_unique(6, 2613, "Bright moon"), 1};
  eq(eq_armor) = {2512, 1};
  eq(eq_trousers) = {2801, 1};
  eq(eq_boots) = {2702, 1};
  PreviewPlan p = preview_plan(0, 0, 0, 1, 0, {}, 640, 260);
  EXPECT_EQ(find_mesh(p, 42)->texture, 134);
  EXPECT_EQ(find_mesh(p, 42)->kind, PreviewDraw::Helmet);
  EXPECT_EQ(find_mesh(p, 40)->texture, 82);
  EXPECT_NE(find_mesh(p, 57), nullptr);
  EXPECT_EQ(find_mesh(p, 52), nullptr);
  EXPECT_EQ(find_mesh(p, 6)->texture, 91);
  EXPECT_EQ(find_mesh(p, 13)->texture, 15);
  EXPECT_EQ(find_mesh(p, 54), nullptr);
  EXPECT_EQ(find_mesh(p, 55), nullptr);
  // Ids no catalogue entry knows keep the meshes' own textures.
  eq(eq_helmet) = {100, 1};
  eq(eq_armor) = {4999, 1};  // a free unique record: no base item
  eq(eq_trousers) = {3000, 1};
  eq(eq_boots) = {5, 1};
  p = preview_plan(0, 0, 0, 1, 0, {}, 640, 260);
  EXPECT_EQ(find_mesh(p, 30)->texture, -1);
  EXPECT_EQ(find_mesh(p, 40)->texture, -1);
  EXPECT_EQ(find_mesh(p, 6)->texture, -1);
  EXPECT_EQ(find_mesh(p, 13)->texture, -1);
}

TEST_F(ItemScreens, PreviewHeadTurnAndHelmetBlink) {
  eq(eq_helmet) = {2600, 1};
  screen_state = 2;
  const auto head = [](int px, int py) {
    const PreviewPlan p = preview_plan(0, 0, 0, 1, 0, {}, px, py);
    return find_mesh(p, 20 + playerdata.head)->world;
  };
  // Pointer at y 260 and layout x 640: the head looks the body's way plus a quarter turn.
  const g2::Mat4 straight = g2::Mat4::translation(0, -0.04f, 0) *
                            g2::Mat4::rotation_y(std::numbers::pi_v<float> / 2) *
                            g2::Mat4::translation(0, -0.8f, -0.5f);
  const g2::Mat4 h = head(640, 260);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(h.m[r][c], straight.m[r][c], 1e-5) << r << c;
  screen_state = 29;
  const g2::Mat4 h29 = head(140, 260);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(h29.m[r][c], straight.m[r][c], 1e-5) << r << c;
  // The helmet blinks while the timer runs: hidden for tenths 0 to 5.
  preview_timer = 3;
  for (int tenth = 0; tenth < 10; ++tenth) {
    scene_time = 20 + tenth / 10.0;
    EXPECT_EQ(preview_plan(0, 0, 0, 1, 0, {}, 0, 0).helmet_shown, tenth >= 6) << tenth;
  }
  // Headless the call still counts the timer down and limits the zoom.
  zoom = 3.5f;
  frametime = 0.1;
  scene_time = 20.7;
  render_CustomPlayer(0, 0, 0, 1, 0);
  EXPECT_FLOAT_EQ(zoom, 2.0f);
  EXPECT_FLOAT_EQ(preview_timer, 2.9f);
  scene_time = 20.2;
  zoom = 1.2f;
  render_CustomPlayer(0, 0, 0, 1, 0);
  EXPECT_FLOAT_EQ(preview_timer, 2.9f);
  EXPECT_FLOAT_EQ(zoom, 1.2f);
}

}  // namespace
}  // namespace vdx::testing
