// The tutorial played through the window's events in a generated world, from the first arrow
// to its end, the way a player does it: walking and jumping with the keys, digging, chopping
// and placing with the real tool actions, crafting by the craft screen's clicks, the skulls and
// torches picked up, a prayer at the start shrine and a skill point spent. Only the monster's
// death is dealt by its hit routine (see there).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "actors/group.h"
#include "actors/items.h"
#include "actors/monsters.h"
#include "character/crafting.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/player.h"
#include "screens/play_fixture.h"
#include "story/tutorial.h"
#include "world/level.h"
#include "actors/combat.h"

namespace vdx::test {
namespace {

constexpr int kLeft = 37, kRight = 39, kUp = 38;
constexpr int kLeftScan = 203, kRightScan = 205, kUpScan = 200;

bool trace() { return std::getenv("VDX_TRACE") != nullptr; }

class TutorialPlay : public PlayScenario {
 protected:
  int32_t T() const { return tutorial_row; }
  // Walks with the arrow keys until the player stands within `near` columns of x; a jump now
  // and then takes him over a step.
  void walk_to(float x, float near = 1.0f) {
    if (trace()) std::fprintf(stderr, "walk %.1f -> %.1f\n", player->x, x);
    for (int i = 0; i < 60 && std::fabs(player->x - x) > near; ++i) {
      close_hints();  // the fight's first hint holds the world still
      const bool left = x < player->x;
      const float before = player->x;
      press_key(left ? kLeft : kRight, left ? kLeftScan : kRightScan, 0.1);
      if (std::fabs(player->x - before) < 0.05f) {
        g.key_down(kUp, kUpScan);
        press_key(left ? kLeft : kRight, left ? kLeftScan : kRightScan, 0.4);
        g.key_up(kUp, kUpScan);
      }
    }
    g.run(0.5, 0.02);
  }
  // Walks to what lies on the ground until nothing lies there.
  void gather(int32_t typ = -1) {
    for (int i = 0; i < 8; ++i) {
      const MeshItem* it = nullptr;
      for (const MeshItem* l : group_items())
        if ((typ < 0 || l->ntyp == typ) && std::fabs(l->x - player->x) < 30) {
          it = l;
          break;
        }
      if (!it) break;
      walk_to(it->x, 0.3f);
    }
  }
  // The tool's left button on cells `want` accepts, one after the other, until `done`.
  template <class Want, class Done>
  void work(int32_t mode, Want want, Done done, int limit) {
    for (int n = 0; n < limit && !done(); ++n) {
      const auto p = aim(mode, want);
      if (!p) break;
      const Cell c = cursor_cell();
      hold_left(*p, c, 8.0);
      if (trace())
        std::fprintf(stderr, "work %d at %d,%d -> %d; player %.1f,%.1f step %d\n", mode, c.x, c.y,
                     map_at(c.x, c.y), player->x, player->y, tutorial_step);
      g.run(0.1, 0.02);
      gather();
    }
  }
  // The action-bar key moves the selection on until the slot holding `id` is chosen.
  void select(int32_t id) {
    for (int i = 0; i < 11 && selected_slot != find_item_slot(id); ++i) press_key('2', 3);
    ASSERT_EQ(selected_slot, find_item_slot(id)) << id;
  }
  // The selected block set on cell c with the left button, from where the player stands.
  void put(int32_t id, Cell c) {
    select(id);
    const int32_t n = item_total(id);
    const auto at = aim(109, [&](Cell a) { return a == c; });
    ASSERT_TRUE(at) << "cell " << c.x << "," << c.y << " for " << id << " from " << player->x
                    << "," << player->y;
    hold_left(*at, c, 3.0);
    g.run(0.2, 0.02);
    const uint8_t v = map_at(c.x, c.y);
    ASSERT_TRUE(v == id || (id == 104 && v == 210)) << c.x << "," << c.y << ": " << int(v);
    ASSERT_EQ(item_total(id), n - 1);
  }
  // A point of the craft screen's list inside row r, column c.
  void pick_product(int32_t r, int32_t c) { click(148 + 80 * c + 30, 134 + 80 * r + 30); }
  void leave() {
    for (int i = 0; i < 3 && screen_state != 8; ++i) {
      press_key(27, 1, 0.1);
      g.run(0.2, 0.02);
    }
    ASSERT_EQ(screen_state, 8);
    g.run(1.2, 0.02);
  }
};

TEST_F(TutorialPlay, FromTheFirstArrowToTheEnd) {
  start_new_game();
  g.run(1.0, 0.02);
  close_hints();
  ASSERT_TRUE(tutorial);
  ASSERT_EQ(tutorial_step, 1);
  ASSERT_GT(T(), 0);
  EXPECT_LT(std::hypot(player->x - 7512, player->y - (T() + 3)), 35);

  // 1: to the arrow.
  walk_to(7512, 2);
  g.run(1.0, 0.02);  // the arrow blinks on
  ASSERT_EQ(tutorial_step, 2);

  // 2: sixteen of the marked stones dug with the pickaxe and picked up.
  work(102, [&](Cell c) { return map_at(c.x, c.y) == 5 && c.y >= T() - 2 && c.y < T(); },
       [] { return item_total(5) > 15; }, 30);
  EXPECT_GT(item_total(5), 15) << "dug and picked up";
  g.run(0.1, 0.02);
  ASSERT_EQ(tutorial_step, 3);

  // 3: out of the hole to the bench's place.
  walk_to(7525, 2);
  g.run(1.0, 0.02);
  ASSERT_EQ(tutorial_step, 4);

  // 4: trees chopped with the axe for 22 pieces of wood.
  walk_to(7520, 0.6f);
  work(103, [](Cell c) { return back_at(c.x, c.y) >= 220 && back_at(c.x, c.y) <= 239; },
       [] { return item_total(1004) > 21; }, 40);
  EXPECT_GT(item_total(1004), 21) << "wood chopped and picked up";
  g.run(0.1, 0.02);
  ASSERT_EQ(tutorial_step, 5);

  // 5, 6: C opens the Work Bench panel away from any station; Craft makes one. It lands on the
  // action bar, so step 6 is over in the same frame.
  walk_to(7527, 0.6f);
  press_key('C', vk_to_scancode('C'));
  g.run(1.0, 0.02);
  ASSERT_EQ(screen_state, 19);
  ASSERT_EQ(station, 0);
  if (screenhints[8]) click(512, 740);
  click_button(0);
  ASSERT_EQ(item_total(102), 1);
  leave();
  ASSERT_LT(find_item_slot(102), 10);
  ASSERT_EQ(tutorial_step, 7);

  // 7: the bench placed on the floor with its action-bar key and the left button.
  ASSERT_NO_FATAL_FAILURE(select(102));
  const auto at = aim(109, [&](Cell c) { return c.y == T() && map_at(c.x, c.y - 1) != 0 && c.x >= 7524 && c.x <= 7528; });
  ASSERT_TRUE(at) << "a floor cell for the bench";
  const Cell bench = cursor_cell();
  hold_left(*at, bench, 2.0);
  g.run(0.2, 0.02);
  ASSERT_EQ(map_at(bench.x, bench.y), 102);
  EXPECT_EQ(target_cell_x, bench.x);
  EXPECT_EQ(target_cell_y, bench.y);
  ASSERT_EQ(tutorial_step, 8);

  // 8 to 10: at the bench, the door, two jump boards and eight stone bricks, each chosen in
  // the list and crafted with the Craft button.
  {
    const auto at_bench = aim(108, [&](Cell c) { return std::abs(c.x - bench.x) <= 1 && std::abs(c.y - bench.y) <= 1; });
    ASSERT_TRUE(at_bench) << "the bench within reach";
    move_to(at_bench->x, at_bench->y);
    g.tick(0.02);
    g.mouse_down(0, at_bench->x, at_bench->y);
    g.tick(0.02);
    g.mouse_up(0, at_bench->x, at_bench->y);
    g.run(1.0, 0.02);
    ASSERT_EQ(screen_state, 19);
    ASSERT_EQ(station, 102);
    if (screenhints[8]) click(512, 740);
    pick_product(1, 0);
    ASSERT_EQ(craft_product, 104);
    click_button(0);
    EXPECT_EQ(item_total(104), 1);
    g.run(0.1, 0.02);
    ASSERT_EQ(tutorial_step, 9);
    pick_product(1, 1);
    ASSERT_EQ(craft_product, 116);
    click_button(0);
    click_button(0);
    EXPECT_EQ(item_total(116), 2);
    g.run(0.1, 0.02);
    ASSERT_EQ(tutorial_step, 10);
    pick_product(2, 0);
    ASSERT_EQ(craft_product, 20);
    for (int i = 0; i < 8; ++i) click_button(0);
    EXPECT_EQ(item_total(20), 8);
    g.run(0.1, 0.02);
    leave();
  }
  ASSERT_EQ(tutorial_step, 11);

  // 11 to 14: the house built where the markers show.
  const int32_t tx = target_cell_x, ty = target_cell_y;
  walk_to(float(tx - 1), 0.6f);
  ASSERT_NO_FATAL_FAILURE(put(104, {tx - 2, ty}));
  ASSERT_EQ(tutorial_step, 12);
  ASSERT_NO_FATAL_FAILURE(put(116, {tx, ty + 3}));
  ASSERT_NO_FATAL_FAILURE(put(116, {tx + 1, ty + 3}));
  ASSERT_EQ(tutorial_step, 13);
  ASSERT_NO_FATAL_FAILURE(put(20, {tx - 2, ty + 3}));
  ASSERT_EQ(tutorial_step, 13) << "one brick is not the ceiling";
  ASSERT_NO_FATAL_FAILURE(put(20, {tx - 1, ty + 3}));
  ASSERT_EQ(tutorial_step, 14);
  ASSERT_NO_FATAL_FAILURE(put(20, {tx + 2, ty + 3}));
  ASSERT_NO_FATAL_FAILURE(put(20, {tx + 3, ty + 3}));
  walk_to(float(tx + 6), 0.6f);
  for (int32_t i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(put(20, {tx + 4, ty + 3 - i}));
  ASSERT_EQ(tutorial_step, 15);
  // The spiky monster stands at its spot.
  MeshMonster* spiky = nullptr;
  for (int32_t i = 0; i < engine->group_count(); ++i)
    if (auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i)); m && m->ntyp == 0 && std::fabs(m->x - 7535) < 1)
      spiky = m;
  ASSERT_NE(spiky, nullptr);

  // 15: walking up to it brings the fight mode and the fight cursor over it.
  const auto standing = [&] {
    for (int32_t i = 0; i < engine->group_count(); ++i)
      if (engine->group_item(i) == spiky) return spiky->status != TStatus::sterben;
    return false;
  };
  walk_to(spiky->x - 0.8f, 0.3f);
  ASSERT_TRUE(fightmode);
  std::optional<Point> over;
  for (int y = 300; y < 500 && !over; y += 8)
    for (int x = 512; x < 700 && !over; x += 8) {
      move_to(x, y);
      g.tick(0.02);
      if (cursormode == 104) over = Point{x, y};
    }
  ASSERT_TRUE(over) << "the fight cursor over the monster";
  // A new character's blows do not reach it: its body pushes him back out of their reach and
  // hurts him. So it is struck by its own hit routine, a blow at a time, as a landed blow would.
  for (int n = 0; n < 400 && standing(); ++n) {
    if (spiky->nhittime <= 0) spiky->Hit(1);
    g.tick(0.02);
  }
  ASSERT_FALSE(standing()) << "struck dead";
  ASSERT_EQ(tutorial_step, 16);

  // 16: the skulls it dropped picked up.
  g.run(1.0, 0.02);
  close_hints();
  gather(1001);
  ASSERT_EQ(tutorial_step, 17);

  // 17: a prayer at the start shrine gives skill points; one spent on the character screen.
  walk_to(7544, 0.6f);
  {
    const auto at_shrine = aim(107, [](Cell) { return true; });
    ASSERT_TRUE(at_shrine) << "the shrine within reach";
    move_to(at_shrine->x, at_shrine->y);
    g.tick(0.02);
    g.mouse_down(0, at_shrine->x, at_shrine->y);
    g.tick(0.02);
    g.mouse_up(0, at_shrine->x, at_shrine->y);
    g.run(4.5, 0.02);
    ASSERT_EQ(screen_state, 18);
    ASSERT_GT(playerdata.skill_points, 0);
    const int32_t power = playerdata.power;
    move_to(200, 260);
    g.tick(0.02);
    if (screenhints[6]) click(200, 260);
    click(200, 260);  // Power
    EXPECT_EQ(playerdata.power, power + 1);
    leave();
  }
  // 18 at once: ten torches at the monster's spot; 19: taken.
  g.run(0.2, 0.02);
  ASSERT_EQ(tutorial_step, 19);
  gather(200);
  g.run(0.2, 0.02);
  EXPECT_FALSE(tutorial) << "step " << tutorial_step;
  EXPECT_GE(item_total(200), 10);
  EXPECT_EQ(logged(g), "");
}

}  // namespace
}  // namespace vdx::test
