// A short game played through the window's events only, as a player's hands play it: a new
// character in the world this program generates, a walk, two cells dug with the pickaxe, a
// picked-up block placed, the pause and the quit to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "actors/group.h"
#include "actors/items.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "character/player.h"
#include "menu_fixture.h"
#include "screens/cursor.h"
#include "screens/overview.h"
#include "screens/selection.h"
#include "screens/ui_state.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "screens/selection.h"
#include "story/history.h"
#include "story/talk.h"
#include "support/harness.h"
#include "world/celltests.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/mouseaction.h"
#include "world/weather.h"
#include "play_fixture.h"

namespace vdx::test {
namespace {

// What digging a cell leaves, by its value: the item dropped, whether it counts as mined
// ground, and the experience it gives.
struct DigYield {
  int32_t drop;
  int32_t mined;
  int32_t experience;
};
DigYield dig_yield(int32_t value, int32_t workable) {
  if (value >= 6 && value <= 10) return {value + 999, 0, 5};
  if (value == 15 || value == 16) return {1, 0, 0};
  return {workable, 1, 0};
}

int32_t carried(int32_t id) {
  int32_t n = cursor_item.id == id ? cursor_item.count : 0;
  for (size_t i = 0; i < 100; ++i)
    if (itemslots[i].id == id) n += itemslots[i].count;
  return n;
}

TEST_F(PlayScenario, WalkDigTwoCellsPlaceABlockPauseAndQuitToTheMenu) {
  start_new_game();
  g.run(1.0, 0.02);
  close_hints();
  ASSERT_EQ(screen_state, 8);
  EXPECT_EQ(map_at(int32_t(std::nearbyint(player->x)), int32_t(std::nearbyint(player->y))), 0)
      << "he starts in the open, not inside a wall";

  // Walking right for three seconds with the arrow key.
  const float x0 = player->x;
  press_key(39, 205, 3.0);
  EXPECT_GT(player->x, x0 + 5);
  g.run(1.0, 0.02);  // he comes to a stand

  // Two cells dug with the pickaxe.
  const int32_t day = std::clamp<int32_t>(playerdata.day, 0, history_days - 1);
  const int32_t mined0 = dayhistory[size_t(day)][11];
  const int32_t exp0 = playerdata.experience;
  std::vector<Cell> dug;
  std::vector<DigYield> yields;
  for (int n = 0; n < 2; ++n) {
    // Beside his feet, not under them: he stays where he stands.
    const auto p = aim(102, [&](Cell c) {
      return c.y < player->y && c.x != int32_t(std::nearbyint(player->x));
    });
    ASSERT_TRUE(p) << "a workable cell within reach, dig " << n;
    const Cell c = cursor_cell();
    const DigYield y = dig_yield(map_at(c.x, c.y), get_workableblock(c.x, c.y));
    hold_left(*p, c, 6.0);
    EXPECT_EQ(map_at(c.x, c.y), 0) << "dug " << c.x << "," << c.y;
    dug.push_back(c);
    yields.push_back(y);
  }
  g.run(2.0, 0.02);  // he stands among what he dug
  int32_t mined = 0, exp = 0;
  for (const DigYield& y : yields) mined += y.mined, exp += y.experience;
  EXPECT_EQ(dayhistory[size_t(day)][11], mined0 + mined) << "Mined Ground";
  EXPECT_EQ(playerdata.experience, exp0 + exp);
  // He picks up what lies beyond his reach by walking to it.
  for (int i = 0; i < 20 && !lying_items.empty(); ++i) {
    const bool left = lying_items.front().x < player->x;
    press_key(left ? 37 : 39, left ? 203 : 205, 0.1);
    g.run(0.3, 0.02);
  }
  EXPECT_TRUE(lying_items.empty()) << lying_items.size() << " items left lying";
  // Each dug cell dropped its block there, and the player picked both up.
  const size_t drops0 = probe::drops.size() - yields.size();
  for (size_t i = 0; i < yields.size(); ++i) {
    ASSERT_GT(probe::drops.size(), drops0 + i);
    const probe::Drop& d = probe::drops[drops0 + i];
    EXPECT_EQ(d.typ, yields[i].drop);
    EXPECT_EQ(d.amount, 1);
    EXPECT_EQ((Cell{int32_t(d.x), int32_t(d.y)}), dug[i]);
  }
  for (const DigYield& y : yields) {
    const auto want = std::count_if(yields.begin(), yields.end(),
                                    [&](const DigYield& o) { return o.drop == y.drop; });
    EXPECT_EQ(carried(y.drop), want) << "item " << y.drop;
  }

  // A block chosen on the action bar with the number key and placed with the left button.
  auto block_selected = [] {
    return selected_slot >= 0 && itemslots[size_t(selected_slot)].count > 0 &&
           itemslots[size_t(selected_slot)].id < 70;
  };
  for (int i = 0; i < 11 && !block_selected(); ++i) press_key('2', 3);
  ASSERT_TRUE(block_selected()) << "slot " << selected_slot;
  const size_t slot = size_t(selected_slot);
  const TItemSlot held = itemslots[slot];
  const auto p = aim(109, [&](Cell c) {
    return map_at(c.x, c.y) == 0 && std::find(dug.begin(), dug.end(), c) == dug.end();
  });
  ASSERT_TRUE(p) << "a free cell to build on within reach";
  const Cell placed = cursor_cell();
  hold_left(*p, placed, 1.0);
  EXPECT_EQ(map_at(placed.x, placed.y), held.id) << "placed at " << placed.x << "," << placed.y;
  EXPECT_EQ(itemslots[slot].count, held.count - 1);
  g.run(0.5, 0.02);
  for (const Cell& c : dug) EXPECT_EQ(map_at(c.x, c.y), 0) << c.x << "," << c.y;

  // Esc pauses and P resumes; Esc and Esc again more than a second later quit to the menu.
  press_key(27, 1);
  ASSERT_TRUE(paused);
  g.run(0.5, 0.02);
  press_key('P', 25);
  EXPECT_FALSE(paused);
  g.run(1.5, 0.02);
  press_key(27, 1);
  ASSERT_TRUE(paused);
  g.run(1.5, 0.02);
  press_key(27, 1);
  EXPECT_EQ(screen_state, 1);
  EXPECT_EQ(player, nullptr);
  g.run(0.5, 0.02);
  EXPECT_EQ(logged(g), "");
}

}  // namespace
}  // namespace vdx::test

namespace vdx::test {
namespace {

// The NPC kinds' own update is still to come; this one does what that update does for the
// talk: standing within 3 cells of the player it names itself, unless a notice runs.
struct StandingNpc : MeshMonster {
  void Update() override {
    if (player && std::hypot(x - player->x, y - player->y) < 3 && quest_timer <= 0 &&
        award_timer <= 0)
      talk_npc = ntyp;
  }
};

class TalkScenario : public PlayScenario {
 protected:
  // Clicks on the NPC under the pointer and waits for the overlay's buttons to slide in.
  void click_npc() {
    const auto p = aim(105, [](Cell) { return true; });
    ASSERT_TRUE(p) << "the healer under the pointer within reach";
    g.mouse_down(0, p->x, p->y);
    g.tick(0.02);
    g.mouse_up(0, p->x, p->y);
    settle();
    ASSERT_TRUE(npc_talk);
  }
  // The window's click just inside the entry's tile opens it.
  void ring_entry(int32_t entry) {
    press_key(32, 57);  // Space
    ASSERT_TRUE(overview);
    g.run(0.5, 0.02);
    if (screenhints[3]) click(512, 700);  // the ring's first-visit hint
    ASSERT_TRUE(overview);
    const RingCorner t = ring_corner(entry);
    const int32_t x = int32_t(t.x) + 5, y = int32_t(t.y) + 5;
    g.mouse_move(x, y, 0, 0);
    g.mouse_down(0, x, y);
    g.mouse_up(0, x, y);
    settle();
  }
};

TEST_F(TalkScenario, AHealersQuestSolvedTradeLeftWithNothingSoldJournalAndAwards) {
  start_new_game();
  g.run(1.0, 0.02);
  close_hints();
  ASSERT_EQ(screen_state, 8);
  // She stands two cells to his right; he carries the five flowers she asks for.
  auto* healer = static_cast<StandingNpc*>(engine->Add(std::make_unique<StandingNpc>()));
  engine->set_item_sort(healer, 1);  // after the player, as the NPCs update
  healer->nart = nart_npc, healer->ntyp = 33;
  healer->x = player->x + 2, healer->y = player->y, healer->z = player->z;
  itemslots[40] = {174, 5};
  const int32_t money0 = playerdata.money, score0 = playerdata.score;
  g.run(0.5, 0.02);

  click_npc();
  EXPECT_EQ(screentexts[100], "Hello I am Sister Nicola the healer.");
  EXPECT_EQ(dayhistory[size_t(history_record(playerdata.day))][day_talked], 1);
  click_button(1);  // "Quest"
  settle();
  ASSERT_EQ(talk_page, 1);
  EXPECT_EQ(screentexts[107], "Bring me 5 flowers: Hostensia Frozitzia.");
  ASSERT_TRUE(buttons[1].bolenabled);
  click_button(1);  // "Solve quest"
  EXPECT_EQ(talk_page, 2);
  EXPECT_EQ(msg_line1, "Quest completed - you receive 250 Skill points and 250 coins and 250 score");
  EXPECT_EQ(playerdata.money, money0 + 250);
  EXPECT_EQ(playerdata.score, score0 + 250);
  EXPECT_EQ(carried(174), 0);
  EXPECT_EQ(playerdata.quest_flags[0], 1);
  g.run(5.5, 0.02);  // the quest notice runs out
  click_button(0);  // "Quit"
  EXPECT_FALSE(npc_talk);

  // Trade, and back to her talk by Esc with nothing sold.
  click_npc();
  const auto inventory = itemslots;
  click_button(2);  // "Trade"
  ASSERT_EQ(screen_state, 17);
  g.run(0.5, 0.02);
  for (int i = 0; i < 3 && screen_state != 8; ++i) press_key(27, 1);
  ASSERT_EQ(screen_state, 8);
  EXPECT_TRUE(npc_talk);
  EXPECT_EQ(talk_page, 0);
  EXPECT_EQ(itemslots, inventory);
  EXPECT_EQ(playerdata.money, money0 + 250);
  settle();
  click_button(3);  // "Quit"
  EXPECT_FALSE(npc_talk);
  g.run(1.5, 0.02);

  // The journal and the awards from the ring; each first visit shows its hint first.
  const struct {
    int32_t entry;
    uint8_t screen;
    const char* row;
  } screens[] = {{7, 22, "Bring me 10 flowers: Glockina Napalutensis."}, {6, 21, nullptr}};
  for (const auto& s : screens) {
    SCOPED_TRACE(int(s.screen));
    ring_entry(s.entry);
    ASSERT_EQ(screen_state, s.screen);
    if (s.row) {
      EXPECT_EQ(screentexts[35], s.row) << "Nicola's row";
    }
    for (int i = 0; i < 2 && screen_state != 8; ++i) {
      click_button(button_count - 1);  // the hint's button, then the screen's own
      settle();
    }
    EXPECT_EQ(screen_state, 8);
    EXPECT_FALSE(overview);
    g.run(1.5, 0.02);
  }
  EXPECT_EQ(logged(g), "");
}

}  // namespace
}  // namespace vdx::test
