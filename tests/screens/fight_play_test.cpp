// A fight played through the window's events: a new character meets a creature, strikes it dead
// with the left button and its loot drops; another one strikes him until he dies.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <optional>
#include <cmath>
#include <vector>

#include "support/drops.h"
#include "world/billboards.h"
#include "actors/group.h"
#include "actors/items.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "character/player.h"
#include "play_fixture.h"
#include "screens/cursor.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/frameloop.h"
#include "world/level.h"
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

class FightScenario : public PlayScenario {
 protected:
  // A new character starts in the tutorial; the flag lives with the world tables, which the
  // state reset keeps for the shared world.
  void TearDown() override { tutorial = false; }
  // One frame with the two held in place, the creature close in front of him at x: the touch of
  // its body knocks him back on every frame, and no wall stops him on the open start ground.
  void tick_beside(MeshMonster* m, float x) {
    if (in_group(m)) {
      player->x = x;
      m->x = x + 0.25f;
    }
    g.tick(0.02);
  }
  // The pointer moves until the cursor shows the strike over the creature (it has no reach).
  std::optional<Point> aim_at_creature(MeshMonster* keep, float at) {
    for (int y = 300; y < 500; y += 8)
      for (int x = 512; x < 700; x += 8) {
        move_to(x, y);
        tick_beside(keep, at);
        if (cursormode == 104) return Point{x, y};
      }
    return std::nullopt;
  }
};

TEST_F(FightScenario, StrikeACreatureDeadThenDieOfAnother) {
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
  close_hints();  // the fight's first hint
  // It comes within his arm's reach and stays there.
  m->x = player->x + 0.4f;
  m->nwalkspeed = 0;

  // An empty hand: the middle button turns the action bar to an empty slot.
  auto hand_full = [] { return selected_slot >= 0 && itemslots[size_t(selected_slot)].count > 0; };
  for (int i = 0; i < 10 && hand_full(); ++i) {
    g.mouse_down(2, 512, 384);
    g.mouse_up(2, 512, 384);
    g.tick(0.02);
  }
  ASSERT_FALSE(hand_full());

  // Clicks on it until it falls: each click a move, a press and a release.
  const int32_t hit0 = dayhistory[size_t(history_record(playerdata.day))][day_monsters_hit];
  const int32_t experience0 = playerdata.experience;
  // A body is taken away at the end of its dying motion, so it is looked at only while listed.
  auto standing = [&] { return in_group(m) && m->status != TStatus::sterben; };
  for (int n = 0; n < 60 && standing(); ++n) {
    // It keeps close to him, in front, on every frame (the knock-back of blows and touches is
    // not what is tested here).
    const auto p = aim_at_creature(m, px);
    if (!standing()) break;
    ASSERT_TRUE(p) << "the creature under the pointer, click " << n;
    g.mouse_down(0, p->x, p->y);
    for (int i = 0; i < 15 && in_group(m); ++i) tick_beside(m, px);
    g.mouse_up(0, p->x, p->y);
    for (int i = 0; i < 10 && in_group(m); ++i) tick_beside(m, px);
  }
  ASSERT_FALSE(standing()) << "struck dead";
  EXPECT_GT(dayhistory[size_t(history_record(playerdata.day))][day_monsters_hit], hit0);
  bool experience = false;
  // A new character is in the tutorial, where every kill gives 50.
  const int32_t worth = tutorial ? 50 : skill;
  const auto all = vdx::drops();
  for (const auto& d : all) experience |= d.typ == 1001 && d.amount == worth;
  // Or it lay at his feet and he has picked it up already.
  experience |= playerdata.experience >= experience0 + worth;
  EXPECT_TRUE(experience) << "its experience dropped";
  g.run(5.0, 0.02);
  EXPECT_FALSE(in_group(m)) << "the body is gone";

  // Another strikes him until he dies.
  playerdata.experience = 7;
  MeshMonster* k = make_creature(player->x + 1.2f, player->y, 0);
  ASSERT_NE(k, nullptr);
  k->x = player->x + 0.3f;
  ASSERT_NE(k, nullptr);
  k->bolAttack = 1;
  player->nenergy = 2.5f;
  const int32_t deaths = playerdata.deaths;
  for (int i = 0; i < 1500 && player->status != TStatus::sterben; ++i) g.tick(0.02);
  ASSERT_EQ(player->status, TStatus::sterben);
  EXPECT_EQ(playerdata.deaths, deaths + 1);
  EXPECT_EQ(msg_line1, "Each time you die you loose all unused skill points.");
  bool skull = false;
  const auto all2 = vdx::drops();
  for (const auto& d : all2) skull |= d.typ == 1001 && d.amount == 7 && d.richt == TRicht::oben;
  EXPECT_TRUE(skull);
  for (int i = 0; i < 400 && screen_state == 8; ++i) g.tick(0.02);
  EXPECT_EQ(screen_state, 10) << "the dying motion ends in the game over";
  EXPECT_EQ(logged(g), "");
}

}  // namespace
}  // namespace vdx::test
