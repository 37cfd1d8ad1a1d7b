// The item screens reached in a game through the window's events only: a chest clicked opens
// the inventory and takes a stack; a helmet selected and a click in the world open the
// equipment, where a double click puts it on; a prayer at a mystic shrine opens the skills,
// where a point is spent. The chest, the helmet and the shrine are put beside the player
// first; everything after is clicks and keys.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/player.h"
#include "character/preview.h"
#include "shell/frameloop.h"
#include "world/containers.h"
#include "world/level.h"
#include "play_fixture.h"

namespace vdx::test {
namespace {

class ItemPlay : public PlayScenario {
 protected:
  void SetUp() override {
    PlayScenario::SetUp();
    start_playing();
  }
  // The window point of inventory slot k (its picture's middle, left of the next corner).
  static Point slot_point(int32_t k) { return {470 + 54 * (k % 10) + 14, 16 + 54 * (k / 10) + 14}; }
  void click_at(Point p) { click(p.x, p.y); }
  void double_click_at(Point p) {
    move_to(p.x, p.y);
    g.mouse_down(0, p.x, p.y);
    g.mouse_up(0, p.x, p.y);
    g.double_click(p.x, p.y);
    g.mouse_down(0, p.x, p.y);
    g.mouse_up(0, p.x, p.y);
    g.tick(0.02);
  }
};

TEST_F(ItemPlay, ChestEquipmentAndSkills) {
  // A chest: clicked in reach it opens the inventory beside it.
  const Cell chest = put_beside(108);
  const auto at_chest = aim(111, [&](Cell c) {
    return c == chest || c == Cell{chest.x - 1, chest.y};
  });
  ASSERT_TRUE(at_chest) << "the chest within reach";
  press_left(*at_chest);
  g.run(0.3, 0.02);
  ASSERT_EQ(screen_state, 17);
  ASSERT_GT(opened_container, 0);
  const int32_t box = opened_container;
  int32_t k = 0;
  while (k < 100 && itemslots[size_t(k)].count <= 0) ++k;
  ASSERT_LT(k, 100) << "the new character carries something";
  const TItemSlot stack = itemslots[size_t(k)];
  // A stack goes in: picked up, put on the chest's empty sixth column, top row.
  TItemSlot& target = containers[size_t(box)].slots[7 * 5];
  target = {};
  click_at(slot_point(k));
  EXPECT_EQ(cursor_item, stack);
  click_at({110 + 54 * 5 + 10, 90 + 10});
  EXPECT_EQ(target, stack);
  EXPECT_EQ(cursor_item, (TItemSlot{}));
  leave();

  // A helmet chosen on the action bar and a click in the world: the equipment screen.
  itemslots[3] = {2600, 1};
  for (int i = 0; i < 11 && selected_slot != 3; ++i) press_key('2', 3);  // the next slot
  ASSERT_EQ(selected_slot, 3);
  std::optional<Point> in_reach;
  for (int y = 300; y < 460 && !in_reach; y += 8)
    for (int x = 440; x < 600 && !in_reach; x += 8) {
      move_to(x, y);
      g.tick(0.02);
      if (cursor_in_reach && cursormode != 111 && cursormode != 107) in_reach = Point{x, y};
    }
  ASSERT_TRUE(in_reach) << "a cell within reach";
  press_left(*in_reach);
  g.run(0.3, 0.02);
  ASSERT_EQ(screen_state, 29);
  const int32_t before = playerdata.equipment[eq_helmet].id;
  double_click_at(slot_point(3));
  EXPECT_EQ(playerdata.equipment[eq_helmet], (TItemSlot{2600, 1}));
  EXPECT_EQ(item_total(2600), 0);
  if (before > 0) {
    EXPECT_EQ(item_total(before), 1) << "the old helmet went back";
  }
  g.run(0.3, 0.02);
  // The figure wears it: the helmet mesh with the leather texture, over the head.
  const PreviewPlan fig = preview_plan(0, 0, 0, 1, 0, {}, 0, 0);
  ASSERT_TRUE(fig.helmet_shown);
  bool helmet = false;
  for (const PreviewDraw& d : fig.draws)
    if (d.kind == PreviewDraw::Helmet) helmet = d.mesh == 30 && d.texture == 110;
  EXPECT_TRUE(helmet);
  leave();

  // A prayer at a mystic shrine with a level's experience: the skills after the pause.
  const Cell shrine = put_beside(127);
  playerdata.experience = playerdata.next_level;
  const int32_t points = playerdata.skill_points;
  const auto at_shrine = aim(107, [&](Cell c) { return std::abs(c.x - shrine.x) <= 1 && c.y == shrine.y; });
  ASSERT_TRUE(at_shrine) << "the shrine within reach";
  press_left(*at_shrine);
  g.run(4.5, 0.02);
  ASSERT_EQ(screen_state, 18);
  ASSERT_GT(playerdata.skill_points, points);
  const int32_t power = playerdata.power, left = playerdata.skill_points;
  move_to(200, 260);
  g.tick(0.02);
  if (screenhints[6]) click(200, 260);  // the first click closes the skills' hint
  click(200, 260);  // Power
  EXPECT_EQ(playerdata.power, power + 1);
  EXPECT_EQ(playerdata.skill_points, left - 1);
  leave();
  EXPECT_EQ(logged(g), "");
}

}  // namespace
}  // namespace vdx::test
