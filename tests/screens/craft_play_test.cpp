// The work stations reached in a game through the window's events only: the Craft key with
// Wood makes a Work Bench, a click on a placed cauldron mixes a potion, a click on a placed
// enchanter enchants a sword, and the alchemist's first talk button opens the de-craft
// screen. The stations, the ingredients and the alchemist are put beside the player first.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "actors/monsters.h"
#include "character/crafting.h"
#include "character/inventory.h"
#include "character/player.h"
#include "character/unique.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/settings.h"
#include "story/talk.h"
#include "world/level.h"
#include "play_fixture.h"

namespace vdx::test {
namespace {

class CraftPlay : public PlayScenario {
 protected:
  void SetUp() override {
    PlayScenario::SetUp();
    start_playing();
  }
  // A station clicked in reach; the screen it opens settles and its first-visit hint closes.
  void open_at(Cell c, int32_t screen, int32_t hint) {
    const auto at = aim(108, [&](Cell a) { return std::abs(a.x - c.x) <= 1 && std::abs(a.y - c.y) <= 1; });
    ASSERT_TRUE(at) << "the station within reach";
    press_left(*at);
    g.run(1.0, 0.02);
    ASSERT_EQ(screen_state, screen);
    if (screenhints[size_t(hint)]) click(512, 740);
    ASSERT_FALSE(screenhints[size_t(hint)]);
  }
  static void give(int32_t slot, TItemSlot s) { itemslots[size_t(slot)] = s; }
};

TEST_F(CraftPlay, StationsThroughWindowEvents) {
  // No station near: C opens the Work Bench panel, Craft makes one from 12 Wood.
  for (int32_t k = 10; k < 20; ++k) give(k, {});
  give(10, {1004, 12});
  const int32_t wood = item_total(1004), benches = item_total(102);
  g.run(1.2, 0.02);  // the keys wait a second into the scene
  press_key('C', vk_to_scancode('C'));
  g.run(1.0, 0.02);
  ASSERT_EQ(screen_state, 19);
  EXPECT_EQ(station, 0);
  EXPECT_EQ(craft_product, 102);
  if (screenhints[8]) click(512, 740);
  click_button(0);
  EXPECT_EQ(item_total(102), benches + 1);
  EXPECT_EQ(item_total(1004), wood - 12);
  EXPECT_TRUE(built_workbench);
  leave();

  // A magic cauldron: the first secret recipe's three plants, one Next click per slot.
  const TPotionRecipe r = potionrecipes[0];
  ASSERT_TRUE(r.active);
  for (int32_t k = 0; k < 100; ++k)
    if (itemslots[size_t(k)].id >= 170 && itemslots[size_t(k)].id <= 177) give(k, {});
  give(10, {r.ingredient1, 1});
  give(11, {r.ingredient2, 1});
  give(12, {r.ingredient3, 1});
  const Cell cauldron = put_beside(115);
  open_at(cauldron, 25, 16);
  click(150, 400);
  click(270, 400);
  click(390, 400);
  EXPECT_EQ(mix_slots, (std::array<int32_t, 3>{r.ingredient1, r.ingredient2, r.ingredient3}));
  const int32_t potions = item_total(r.result);
  click_button(0);
  EXPECT_EQ(item_total(r.result), potions + 1);
  EXPECT_TRUE(potionrecipes[0].known);
  leave();
  levelmap[cell_index(cauldron.x, cauldron.y)] = 0;

  // An enchanter: a sword, a crystal and an element make a unique item.
  playerdata.magic = std::max(playerdata.magic, 2);
  for (int32_t s = 0; s < equip_slot_count; ++s) playerdata.equipment[size_t(s)] = {};
  for (int32_t k = 0; k < 100; ++k) {
    const int32_t id = itemslots[size_t(k)].id;
    if ((id >= 2000 && id <= 2999) || (id >= 178 && id <= 181) || (id >= 1022 && id <= 1025))
      give(k, {});
  }
  give(13, {2032, 1});
  give(14, {178, 1});
  give(15, {1022, 1});
  const Cell enchanter = put_beside(111);
  open_at(enchanter, 26, 15);
  click(180, 420);
  click(770, 420);
  click(910, 420);
  EXPECT_EQ(enchant_choice, 2032);
  EXPECT_EQ(enchant_gem, 178);
  EXPECT_EQ(enchant_extra, 1022);
  const int32_t score = playerdata.score;
  click_button(0);
  EXPECT_EQ(item_total(2032), 0);
  EXPECT_EQ(playerdata.score, score + 100);
  int32_t uniques = 0;
  for (int32_t k = 0; k < 100; ++k) uniques += is_unique_id(itemslots[size_t(k)].id) && itemslots[size_t(k)].count > 0;
  EXPECT_GE(uniques, 1);
  leave();
  levelmap[cell_index(enchanter.x, enchanter.y)] = 0;

  // The alchemist beside the player, clicked; its first button opens the de-craft screen.
  add_monster(player->x + 2, player->y, 45, false, true);
  g.run(0.3, 0.02);
  const auto at_npc = aim(105, [](Cell) { return true; });
  ASSERT_TRUE(at_npc) << "the alchemist within reach";
  press_left(*at_npc);
  g.run(0.5, 0.02);
  ASSERT_TRUE(npc_talk);
  ASSERT_EQ(talk_npc, 45);
  click_button(0);
  g.run(1.0, 0.02);
  EXPECT_EQ(screen_state, 20);
  EXPECT_FALSE(npc_talk);
  leave();
  EXPECT_EQ(logged(g), "");
}

}  // namespace
}  // namespace vdx::test
