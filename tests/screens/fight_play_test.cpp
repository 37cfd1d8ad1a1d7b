// A fight played through the window's events: a new character meets a creature, strikes it dead
// with the left button and its loot drops; another one strikes him until he dies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "actors/group.h"
#include "actors/items.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "character/player.h"
#include "play_fixture.h"
#include "screens/cursor.h"
#include "screens/ui_state.h"
#include "shell/frameloop.h"
#include "story/history.h"

namespace vdx::test {
namespace {

// Asks for a creature and returns the one that was made, or null.
MeshMonster* make_creature(float x, float y, uint8_t kind) {
  std::vector<TG2GroupItem*> before;
  for (int32_t i = 0; i < engine->group_count(); ++i) before.push_back(engine->group_item(i));
  add_monster(x, y, kind, false, false);
  for (int32_t i = 0; i < engine->group_count(); ++i) {
    auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i));
    if (m && std::find(before.begin(), before.end(), m) == before.end()) return m;
  }
  return nullptr;
}

bool in_group(const MeshMonster* m) {
  for (int32_t i = 0; i < engine->group_count(); ++i)
    if (engine->group_item(i) == m) return true;
  return false;
}

TEST_F(PlayScenario, StrikeACreatureDeadThenDieOfAnother) {
  start_new_game();
  g.run(1.0, 0.02);
  close_hints();
  ASSERT_EQ(screen_state, 8);
  no_spawn = false;

  // A zombie two cells to his right, on his ground; facing it brings fight mode.
  const float px = player->x, py = player->y;
  MeshMonster* m = make_creature(px + 2, py, 0);
  ASSERT_NE(m, nullptr);
  m->nenergy = 3;  // a few blows
  m->bolAttack = 0;
  const int32_t skill = m->nSkill;
  press_key(39, 205, 0.1);  // turn to it
  for (int i = 0; i < 100 && !fightmode; ++i) g.tick(0.02);
  ASSERT_TRUE(fightmode);

  // Clicks on it until it falls: each click a move, a press and a release.
  const int32_t hit0 = dayhistory[size_t(history_record(playerdata.day))][day_monsters_hit];
  for (int n = 0; n < 60 && m->status != TStatus::sterben; ++n) {
    const auto p = aim(104, [](Cell) { return true; });
    ASSERT_TRUE(p) << "the creature under the pointer";
    g.mouse_down(0, p->x, p->y);
    g.run(0.3, 0.02);
    g.mouse_up(0, p->x, p->y);
    g.run(0.2, 0.02);
  }
  ASSERT_EQ(m->status, TStatus::sterben);
  EXPECT_GT(dayhistory[size_t(history_record(playerdata.day))][day_monsters_hit], hit0);
  bool experience = false;
  for (const auto& d : probe::drops) experience |= d.typ == 1001 && d.amount == skill;
  EXPECT_TRUE(experience) << "its experience dropped";
  g.run(5.0, 0.02);
  EXPECT_FALSE(in_group(m)) << "the body sank and left";

  // Another strikes him until he dies.
  playerdata.experience = 7;
  MeshMonster* k = make_creature(player->x + 1.2f, player->y, 0);
  ASSERT_NE(k, nullptr);
  k->bolAttack = 1;
  player->nenergy = 2.5f;
  const int32_t deaths = playerdata.deaths;
  for (int i = 0; i < 1500 && player->status != TStatus::sterben; ++i) g.tick(0.02);
  ASSERT_EQ(player->status, TStatus::sterben);
  EXPECT_EQ(playerdata.deaths, deaths + 1);
  EXPECT_EQ(msg_line1, "Each time you die you loose all unused skill points.");
  bool skull = false;
  for (const auto& d : probe::drops) skull |= d.typ == 1001 && d.amount == 7 && d.richt == TRicht::oben;
  EXPECT_TRUE(skull);
  for (int i = 0; i < 400 && screen_state == 8; ++i) g.tick(0.02);
  EXPECT_EQ(screen_state, 10) << "the dying motion ends in the game over";
  EXPECT_EQ(logged(g), "");
}

}  // namespace
}  // namespace vdx::test
