// A short game played through the window's events only, as a player's hands play it: a new
// character in the world this program generates, a walk, two cells dug with the pickaxe, a
// picked-up block placed, the pause and the quit to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/drops.h"
#include "actors/group.h"
#include "actors/items.h"
#include "actors/monsters.h"
#include "actors/projectiles.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "menu_fixture.h"
#include "screens/cursor.h"
#include "screens/frame.h"
#include "screens/overview.h"
#include "screens/selection.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/sound.h"
#include "screens/selection.h"
#include "story/history.h"
#include "story/talk.h"
#include "support/harness.h"
#include "world/celltests.h"
#include "world/containers.h"
#include "story/tutorial.h"
#include "world/level.h"
#include "world/lights.h"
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
  // What he dug fell into the holes, too low for him to touch; he walks over them, and what
  // drifts after him rises out of a hole where nothing holds it.
  auto walk_to = [&](float x) {
    for (int i = 0; i < 30 && std::fabs(player->x - x) > 0.2f; ++i) {
      const bool left = x < player->x;
      press_key(left ? 37 : 39, left ? 203 : 205, 0.04);
      g.run(0.1, 0.02);
    }
  };
  for (int round = 0; round < 3 && !group_items().empty(); ++round)
    for (const Cell& c : dug) {
      walk_to(float(c.x) + 0.8f);
      g.run(0.6, 0.02);
      walk_to(float(c.x) - 0.8f);
      g.run(0.6, 0.02);
    }
  EXPECT_TRUE(group_items().empty()) << group_items().size() << " items left lying";
  // Each dug cell dropped its block, and the player picked both up.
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

TEST_F(PlayScenario, ALightOrbFromTheActionBarAndTheStaffsFireballOnACreature) {
  start_new_game();
  g.run(1.0, 0.02);
  close_hints();
  ASSERT_EQ(screen_state, 8);
  // A light scroll in the first slot, chosen on the action bar and clicked beside the player.
  itemslots[0] = {3001, 1};
  playerdata.mana = 10;
  player->nMana = 10;
  for (int i = 0; i < 11 && selected_slot != 0; ++i) press_key('2', 3);
  ASSERT_EQ(selected_slot, 0);
  const auto at = aim(148, [](Cell) { return true; });
  ASSERT_TRUE(at) << "the scroll's pointer within reach";
  g.mouse_down(0, at->x, at->y);
  g.tick(0.02);
  g.mouse_up(0, at->x, at->y);
  g.run(0.5, 0.02);
  int32_t orbs = 0;
  for (int32_t i = 0; i < engine->group_count(); ++i)
    if (auto* o = dynamic_cast<MeshMagic*>(engine->group_item(i)); o && o->ntyp == 0) ++orbs;
  EXPECT_EQ(orbs, 1) << msg_line1;
  EXPECT_GE(count_magiclights(), 1);
  EXPECT_LT(player->nMana, 9) << "the orb took 2";
  EXPECT_EQ(itemslots[0].count, 1) << "a light scroll is not used up";

  // With the staff in hand a creature coming near starts the fight; the left button fires.
  playerdata.equipment[eq_weapon] = {2050, 1};
  player->nMana = 10;
  const float mx = player->x + 5;
  add_monster(mx, player->y + 1, 2, false, true);
  MeshMonster* m = nullptr;
  for (int32_t i = 0; i < engine->group_count() && !m; ++i)
    m = dynamic_cast<MeshMonster*>(engine->group_item(i));
  ASSERT_NE(m, nullptr);
  m->nenergy = 0.5f;
  m->nwalkspeed = 0;
  g.run(0.5, 0.02);
  ASSERT_TRUE(fightmode);
  // A shot leaves the way he goes: he walks towards it with the button held.
  const int32_t shots0 = probe::bullets;
  const int x = 512 + 120, y = 384 - 80;  // the pointer above his chest
  g.mouse_move(x, y, 0, 0);
  g.key_down(39, 205);
  g.tick(0.02);
  g.mouse_down(0, x, y);
  for (int i = 0; i < 100 && m->status != TStatus::sterben; ++i) g.tick(0.02);
  g.mouse_up(0, x, y);
  g.key_up(39, 205);
  EXPECT_GT(probe::bullets, shots0) << "a fireball left";
  EXPECT_EQ(m->status, TStatus::sterben) << "and killed it";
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
};

TEST_F(TalkScenario, AHealersQuestSolvedTradeLeftWithNothingSoldJournalAwardsAndHistory) {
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

  // The journal, the awards and the history from the ring; each first visit shows its hint
  // first.
  const struct {
    int32_t entry;
    uint8_t screen;
    const char* row;
  } screens[] = {{7, 22, "Bring me 10 flowers: Glockina Napalutensis."},
                 {6, 21, nullptr},
                 {10, 27, nullptr}};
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

// A merchant beside the player: talk, Trade, one item bought from his stock and one sold.
TEST_F(TalkScenario, AMerchantSellsOneItemAndBuysOne) {
  start_new_game();
  g.run(1.0, 0.02);
  close_hints();
  ASSERT_EQ(screen_state, 8);
  auto* merchant = static_cast<StandingNpc*>(engine->Add(std::make_unique<StandingNpc>()));
  engine->set_item_sort(merchant, 1);
  merchant->nart = nart_npc, merchant->ntyp = 31;
  merchant->x = player->x + 2, merchant->y = player->y, merchant->z = player->z;
  playerdata.money = 5000;
  g.run(0.5, 0.02);

  click_npc();
  int32_t trade = -1;
  for (int32_t i = 0; i < button_count; ++i)
    if (buttons[size_t(i)].stext == "Trade") trade = i;
  ASSERT_GE(trade, 0);
  click_button(trade);
  ASSERT_EQ(screen_state, 17);
  g.run(0.5, 0.02);
  if (screenhints[1]) {  // the trade's first-visit hint
    click_button(button_count - 1);
    settle();
  }
  ASSERT_FALSE(screenhints[1]);

  // Bought: the first stock entry of the grid, clicked just inside its cell.
  int32_t cell = -1;
  for (int32_t c = 0; c < 49 && cell < 0; ++c)
    if (containers[0].slots[size_t(c)].id > 0) cell = c;
  ASSERT_GE(cell, 0) << "the merchant has goods";
  const int32_t bought = containers[0].slots[size_t(cell)].id;
  const int32_t price = item_def(bought).price;
  const int32_t have = item_total(bought), money0 = playerdata.money;
  click(110 + 54 * (cell / 7) + 10, 90 + 54 * (cell % 7) + 10);
  EXPECT_EQ(item_total(bought), have + 1);
  EXPECT_EQ(playerdata.money, money0 - price);

  // Sold: one of a stack he carries that the merchant pays for.
  int32_t k = 0;
  while (k < 100 && (itemslots[size_t(k)].count <= 0 || sell_price(itemslots[size_t(k)].id) <= 0))
    ++k;
  ASSERT_LT(k, 100) << "something to sell";
  const TItemSlot stack = itemslots[size_t(k)];
  const int32_t paid = sell_price(stack.id), money1 = playerdata.money;
  click(470 + 54 * (k % 10) + 14, 16 + 54 * (k / 10) + 14);
  EXPECT_EQ(itemslots[size_t(k)].count, stack.count - 1);
  EXPECT_EQ(playerdata.money, money1 + paid);

  for (int i = 0; i < 3 && screen_state != 8; ++i) press_key(27, 1);
  EXPECT_EQ(screen_state, 8);
  g.run(0.5, 0.02);
  EXPECT_EQ(logged(g), "");
}

}  // namespace
}  // namespace vdx::test

namespace vdx::test {
namespace {

// Save all and a forced death from the ring, through the game-over screen to the respawn.
TEST_F(PlayScenario, SaveAllThenAForcedDeathRespawnsAtTheRespawnPoint) {
  start_new_game();
  g.run(1.0, 0.02);
  close_hints();
  ASSERT_EQ(screen_state, 8);
  const float rx = respawn_x, ry = respawn_y, rz = respawn_z;
  ASSERT_GT(rx, 0) << "a new character's respawn point is where he starts";
  // T leaves the tutorial, which otherwise keeps the message line to itself. This fixture's
  // terrain has no tutorial ground, where the tutorial ends by itself in its first frame: it is
  // put back on to be left by the key.
  tutorial = true;
  tutorial_step = 0;
  press_key('T', 20);
  ASSERT_FALSE(tutorial);
  EXPECT_EQ(msg_line2.rfind("Click persons or machines", 0), 0u) << msg_line2;
  g.run(10.5, 0.02);  // the reminder runs out

  // The waiting line is drawn in the saving frame, then the saved line stays.
  const std::string sav = g.dir.file("Character/" + char_name + ".sav");
  const std::string lev = g.dir.file("Worlds/" + world_name + ".lev");
  std::filesystem::remove(sav);
  std::filesystem::remove(lev);
  probe::texts.clear();
  probe::record_texts = true;
  ring_entry(8);
  probe::record_texts = false;
  EXPECT_NE(std::find(probe::texts.begin(), probe::texts.end(),
                      "Saving world and player data, please wait..."),
            probe::texts.end());
  EXPECT_EQ(screen_state, 8);
  EXPECT_EQ(message_line_text(),
            "The current character and the current world have been saved");
  EXPECT_TRUE(std::filesystem::exists(sav));
  EXPECT_TRUE(std::filesystem::exists(lev));
  g.run(5.5, 0.02);

  // "Respawn" asks first; the forced death is a hit of four times the Energy skill.
  ring_entry(12);
  ASSERT_EQ(screen_state, 30);
  click_button(0);  // "Die here and respawn"
  ASSERT_EQ(screen_state, 8);
  ASSERT_EQ(player->status, TStatus::sterben);
  for (double t = 0; t < 4 && screen_state == 8; t += 0.02) g.tick(0.02);
  ASSERT_EQ(screen_state, 10) << "the dying animation's end opens the game over";
  const g2::Sound* tune = sound_slot(MUSIC_SLOT);
  ASSERT_NE(tune, nullptr);
  EXPECT_NE(tune->file().find("GameOver.ogg"), std::string::npos) << tune->file();
  EXPECT_TRUE(tune->is_playing());
  EXPECT_FALSE(tune->looping()) << "played once";
  // Back in the game at the respawn point once he has been dying for more than 4 s.
  for (double t = 0; t < 5 && screen_state == 10; t += 0.02) g.tick(0.02);
  ASSERT_EQ(screen_state, 8);
  EXPECT_FLOAT_EQ(player->x, rx);
  EXPECT_FLOAT_EQ(player->y, ry);
  EXPECT_FLOAT_EQ(player->z, rz);
  EXPECT_EQ(player->nenergy, float(playerdata.energy));
  EXPECT_EQ(playerdata.experience, 0);
  g.run(1.0, 0.02);
  const float x0 = player->x;
  press_key(39, 205, 1.0);
  EXPECT_GT(player->x, x0 + 1) << "he walks again";
  EXPECT_EQ(logged(g), "");
}

}  // namespace
}  // namespace vdx::test

namespace vdx::test {
namespace {

// The day clock in play: an hour per 36 s whatever the frame rate, and a night slept through
// from a bed beside the player.
TEST_F(PlayScenario, AnHourPer36SecondsAndANightInBed) {
  // A new character who skips the tutorial: the clock stands still during it.
  for (const auto& [name, bytes] : kept_world()) write_file(g.dir.file("Worlds/" + name), bytes);
  const bool have_world = !kept_world().empty();
  click_button(0);  // "Start Verdanix"
  ASSERT_EQ(screen_state, 2);
  settle();
  click_button(2);  // "New Character"
  click(380, 300);  // female
  click(330, 420);  // miner
  click(380, 530);  // no tutorial
  ASSERT_FALSE(tutorial);
  type("ida");
  click_button(0);
  ASSERT_EQ(screen_state, 3);
  settle();
  if (have_world) {
    const ListRow r = list_row(0, 1);
    click(300, int(r.y + r.h / 2));
  } else {
    click_button(2);  // "New World"
    type("vale");
    click(250, 330);
  }
  click_button(0);
  ASSERT_EQ(screen_state, 8);
  ASSERT_NE(player, nullptr);
  ASSERT_FALSE(tutorial);
  g.run(1.0, 0.02);
  close_hints();
  ASSERT_EQ(screen_state, 8);
  const int32_t day0 = playerdata.day;
  float c0 = playerdata.clock;
  g.run(18.0, 0.01);  // 100 frames a second
  g.run(18.0, 0.05);  // 20 frames a second
  EXPECT_NEAR(playerdata.clock, c0 + 1.0f, 0.02f);

  // Late evening, a bed beside him.
  playerdata.clock = 21.5f;
  const int32_t px = int32_t(std::nearbyint(player->x)), py = int32_t(std::nearbyint(player->y));
  const int32_t bx = map_at(px + 1, py) == 0 ? px + 1 : px - 1;
  put_map(bx, py, 103);
  const auto p = aim(106, [&](Cell c) { return c.x == bx && c.y == py; });
  ASSERT_TRUE(p) << "the bed within reach";
  // The world reads a press in its frame: the button is held over one.
  g.mouse_down(0, p->x, p->y);
  g.tick(0.02);
  g.mouse_up(0, p->x, p->y);
  g.tick(0.02);
  ASSERT_TRUE(rest_dialog);
  ASSERT_GE(button_count, 1);
  ASSERT_EQ(buttons[0].stext, "Sleep until morning");
  click_button(0);
  ASSERT_TRUE(sleeping);
  double slept = 0;
  while (sleeping && slept < 10) g.tick(0.02), slept += 0.02;
  EXPECT_FALSE(sleeping);
  EXPECT_FALSE(rest_dialog);
  EXPECT_NEAR(slept, 8.5 * 36 / 100, 0.1);
  EXPECT_GE(playerdata.clock, 6.0f);
  EXPECT_LT(playerdata.clock, 6.01f);
  EXPECT_EQ(playerdata.day, day0 + 1);
}

}  // namespace
}  // namespace vdx::test
