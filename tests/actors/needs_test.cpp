// The player's needs and hazards over many seeded updates of a small patch of grid.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/freearea.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/player_needs.h"
#include "actors/projectiles.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "player_fixture.h"
#include "screens/hints.h"
#include "screens/hud.h"
#include "screens/tips.h"
#include "shell/random.h"
#include "story/awards.h"
#include "story/talk.h"
#include "story/tutorial.h"
#include "world/containers.h"
#include "world/levelrender.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"

namespace vdx::testing {
namespace {

// Runs the player's air, food, fire, traps, coins, fight mode and stamina on a small grid, then
// reads the outcome from his fields, the message globals and the probe's list of hits. SetUp fills
// his needs and clears the shared globals, and tables call it again per row. An update is 0.02 s,
// so 50 make a second. Tests that time repeated hits go through hit_frames, because the hit timer
// runs down in animate and not in the update; other tests mostly call engine->Update directly.
class Needs : public PlayerWorld {
 protected:
  // The base SetUp has to come first, since the lines below write to its player p. The fixed
  // randseed makes the chance events repeat from run to run.
  void SetUp() override {
    PlayerWorld::SetUp();
    reset_particles();
    reset_awards();
    reset_item_screens();
    reset_weather();
    new_portal_x = new_portal_y = 0;
    reset_monsters();
    reset_projectiles();
    reset_inventory();
    tutorial = false;
    talk_npc = 0;
    randseed = 1234;
    scene_time = 2;
    flash_timer = 0;
    playerdata.money = 0;
    p->nenergy = p->nEndurance = p->nMana = 10;
    p->nFood = 10;
    p->noxygen = 4;
  }
  // The tutorial flag is global and one of the tests turns it on, so it is cleared before the base
  // takes the world down.
  void TearDown() override {
    tutorial = false;
    PlayerWorld::TearDown();
  }
  // One rendered frame at 50 a second: the update, then the renderer's share (the hit timer).
  void frame() {
    // The order matters: the update may deliver a hit, and animate then takes the first 0.02 s off
    // the pause before the next one.
    engine->Update();
    if (player) player->animate(0.02f);
  }
  // The frames (counted from 1) in which a hit arrived, over n frames.
  std::vector<int> hit_frames(int n) {
    std::vector<int> at;
    for (int i = 1; i <= n; ++i) {
      // Looks only at whether the list grew, so several hits in one frame give a single entry.
      const size_t before = probe::player_hits.size();
      frame();
      if (probe::player_hits.size() > before) at.push_back(i);
    }
    return at;
  }
};

// Air lasts 4 / 0.25 = 16 s, then a hit comes every 2 s. The helmet and the spell must prevent
// this both under water and in thin air.
TEST_F(Needs, DrowningStartsAfterSixteenSecondsThenEveryTwo) {
  struct Case {
    const char* name;
    bool high;       // in the thin air above row 2662 instead of under water
    int32_t helmet;  // worn helmet
    float air_spell; // the air effect's seconds
    bool drowns;
  } cases[] = {
      {"under water", false, 0, 0, true},
      {"thin air", true, 0, 0, true},
      {"moon helmet under water", false, 2613, 0, false},
      {"moon helmet high up", true, 2613, 0, false},
      {"air spell", false, 0, 100, false},
  };
  for (const Case& c : cases) {
    SetUp();
    constexpr int32_t hx = 100, hy = 2700;
    if (c.high) {
      // A strip of ground under the player, since the fixture's own floor is far below row 2700.
      for (int32_t x = hx - 3; x <= hx + 3; ++x) levelmap[cell_index(x, hy - 1)] = 5;
      place(float(hx), float(hy), TStatus::Stehen);
    } else {
      water(95, 100, 105, 104);
    }
    playerdata.equipment[eq_helmet] = {c.helmet, c.helmet ? 1 : 0};
    // 100 s outlast the 28 s of the test, so the spell cannot run out halfway.
    buff_timers[5] = c.air_spell;
    // Hits are due at frames 800, 900 and so on up to 1400, seven in all. The last may fall just
    // outside, which is why six are enough below.
    const std::vector<int> hits = hit_frames(1400);  // 28 s
    if (c.high)
      for (int32_t x = hx - 3; x <= hx + 3; ++x) levelmap[cell_index(x, hy - 1)] = 0;
    if (!c.drowns) {
      EXPECT_TRUE(hits.empty()) << c.name;
      if (c.air_spell > 0) {
        // The spell does more than stop the hits: the air is not used up at all.
        EXPECT_FLOAT_EQ(p->noxygen, 4) << c.name;
      }
      continue;
    }
    ASSERT_GE(hits.size(), 6u) << c.name;
    EXPECT_NEAR(hits[0], 800, 1) << c.name;  // 4 units of air at a quarter a second
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 100, 1) << c.name;
    // The flag is also set in thin air, so it means having no air to breathe and not just being
    // under water.
    EXPECT_TRUE(p->bolimWasser) << c.name;
  }
}

TEST_F(Needs, AirComesBackThreeTimesFasterOutOfTheWater) {
  p->noxygen = 0.5f;
  // Set by hand with no water about, so the update has to notice that he is out and clear it.
  p->bolimWasser = 1;
  for (int i = 0; i < 25; ++i) frame();  // half a second
  // 0.5 + 3 a second for half a second = 2.0.
  EXPECT_NEAR(p->noxygen, 2.0f, 1e-3);
  EXPECT_FALSE(p->bolimWasser);
  // Two more seconds would bring 6 units; the air stops at its full 4.
  for (int i = 0; i < 100; ++i) frame();
  EXPECT_FLOAT_EQ(p->noxygen, 4);
}

// While there is food, hunger eats food and leaves energy alone; without food it takes energy at
// the rate for the same activity. Running costs 1 in 32 s, walking 1 in 48 s, standing or ducking
// 1 in 100 s. The tutorial switches both off.
TEST_F(Needs, HungerRates) {
  struct Case {
    const char* name;
    TStatus status;
    float food;
    bool in_tutorial;
    float energy_lost, food_eaten;  // over 20 s
  } cases[] = {
      {"running, no food", TStatus::rennen, 0, false, 20.0f / 32, 0},
      {"walking, food", TStatus::Gehen, 10, false, 0, 20.0f / 48},
      {"standing, no food", TStatus::Stehen, 0, false, 20.0f / 100, 0},
      {"ducking, food", TStatus::ducken, 10, false, 0, 20.0f / 100},
      {"running in the tutorial", TStatus::rennen, 0, true, 0, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    tutorial = c.in_tutorial;
    p->nFood = c.food;
    p->status = c.status;
    set_playeranim(true);
    // 1000 updates are 20 s, so running without food loses 20 / 32 = 0.625 energy.
    for (int i = 0; i < 1000; ++i) {
      p->status = c.status;  // the animation's end would turn a walk into a run
      engine->Update();
    }
    EXPECT_NEAR(10 - p->nenergy, c.energy_lost, 2e-3) << c.name;
    EXPECT_NEAR(c.food - p->nFood, c.food_eaten, 2e-3) << c.name;
  }
}

TEST_F(Needs, StarvingToNoEnergyHitsThePlayerAndEndsTheUpdate) {
  p->nFood = 0;
  // Standing without food costs 0.02 / 100 = 0.0002 an update, twice what is left, so the first
  // update takes energy below zero.
  p->nenergy = 0.0001f;
  // With the fire out, the single hit can only come from hunger.
  p->nfire = 0;
  // Half full, so that any recovery would show; at the full value it could not.
  const float endurance = p->nEndurance = 5;
  engine->Update();
  EXPECT_EQ(probe::player_hits, std::vector<float>{1.0f});
  EXPECT_FLOAT_EQ(p->nEndurance, endurance);  // the recovery later in the update did not run
}

// A line on the screen blocks the hunger message only while its timer runs. An old line with the
// timer at 0 is overwritten, and a blocked message leaves the hint timer alone as well.
TEST_F(Needs, HungerMessagesWaitForOtherNotices) {
  struct Case {
    float food;
    std::string line;  // already showing
    float timer;
    std::string expect;
    float hint;
  } cases[] = {
      {0.5f, "", 0, "You need to eat - you are hungry!", 2},
      {-1, "", 0, "You need to eat - you are starving!", 3},
      {0.5f, "A quest notice", 3, "A quest notice", 0},
      {0.5f, "An old line", 0, "You need to eat - you are hungry!", 2},
      {5, "", 0, "", 0},
  };
  for (const Case& c : cases) {
    SetUp();
    p->nFood = c.food;
    msg_line1 = c.line;
    msg_timer = c.timer;
    // Cleared so that a 0 afterwards means no hint was raised.
    tutorial_hint_timer = 0;
    engine->Update();
    EXPECT_EQ(msg_line1, c.expect) << c.food << " " << c.line;
    EXPECT_FLOAT_EQ(tutorial_hint_timer, c.hint) << c.food << " " << c.line;
  }
}

TEST_F(Needs, LavaHurtsEveryThreeQuartersOfASecondAndSetsTheFire) {
  levelliquid[cell_index(100, 100)] = 160;
  const std::vector<int> hits = hit_frames(150);  // 3 s
  // 0.75 s are 37.5 frames, so hits come at about 1, 39, 76 and 114; a fifth would fall just after
  // frame 150.
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0], 1);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_NEAR(hits[i] - hits[i - 1], 38, 1);
  levelliquid[cell_index(100, 100)] = 0;
  // Burning for 2 s after the last hurt: a second of it is left after 1 s.
  for (int i = 0; i < 50; ++i) frame();
  EXPECT_GT(p->nfire, 0);
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_LE(p->nfire, 0);
}

// The player's column is rounded, so 100.75 meets the trap in 101 while 100.25 is clear of the one
// in 102. The push depends on the side of the column's whole number: 100.3 goes left, 99.7 and
// exactly 100 go right.
TEST_F(Needs, TrapsHitInEveryUpdateAndPushAwayFromTheirColumn) {
  struct Case {
    float x;
    int32_t trap;
    bool hit;
    float push_sign;
  } cases[] = {
      {100.0f, 100, true, +1}, {100.3f, 100, true, -1}, {99.7f, 100, true, +1},
      {100.75f, 101, true, +1}, {100.25f, 102, false, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    levelmap[cell_index(c.trap, 100)] = 70;
    p->x = c.x;
    engine->Update();
    // Emptied before the checks, so the trap cannot act on the next row.
    levelmap[cell_index(c.trap, 100)] = 0;
    EXPECT_EQ(probe::player_hits.size(), c.hit ? 1u : 0u) << c.x;
    if (c.hit) {
      // Multiplying by the sign lets one check cover both directions.
      EXPECT_GT((p->x - c.x) * c.push_sign, 0.5f) << c.x;  // knocked 0.8 that way
    }
  }
  // Walled in on the trap, the hit and the push come in every update.
  SetUp();
  levelmap[cell_index(100, 100)] = 79;
  // Walls on both sides hold him on the trap, so each update finds him there again.
  fill(99, 100, 99, 102, 5);
  fill(101, 100, 101, 102, 5);
  for (int i = 0; i < 10; ++i) engine->Update();
  EXPECT_EQ(probe::player_hits.size(), 10u);
  EXPECT_FLOAT_EQ(p->x, 100);
  // The push is set to 0.5 and eased by 20 x 0.02 = 0.4 within the same update. It would fall to
  // nothing if the trap did not renew it every time.
  EXPECT_NEAR(p->nhitpush, 0.1f, 1e-5);  // renewed to 0.5, then eased by 20 x dt
  fill(99, 100, 101, 102, 0);
}

TEST_F(Needs, CoinCellsArePaidOnTheSpot) {
  struct Case {
    uint8_t cell;
    int32_t money;
  } cases[] = {{240, 50}, {248, 25}, {249, 50}};
  for (const Case& c : cases) {
    SetUp();
    levelmap[cell_index(100, 100)] = c.cell;
    levelliquid[cell_index(100, 100)] = 160;  // lava under the coins waits an update
    // The particle pool has to exist before the coin is taken, because the sparks go into it and
    // are counted there.
    create_particles3d();
    probe::fps = 50;
    engine->Update();
    EXPECT_EQ(playerdata.money, c.money) << int(c.cell);
    EXPECT_EQ(levelmap[cell_index(100, 100)], 0);
    EXPECT_EQ(probe::made[probe::spark], 17);
    EXPECT_EQ(particles3d->count(), 17u);
    // The coin is taken first and ends the matter for this update; the lava hurts only in the next
    // one, once the cell is empty.
    EXPECT_TRUE(probe::player_hits.empty());
    engine->Update();
    EXPECT_EQ(probe::player_hits.size(), 1u);
    levelliquid[cell_index(100, 100)] = 0;
  }
}

TEST_F(Needs, APlatformLiftsAStandingPlayer) {
  levelmap[cell_index(100, 100)] = 116;
  engine->Update();
  // Lifted by one whole row in a single update.
  EXPECT_FLOAT_EQ(p->y, 101);
  levelmap[cell_index(100, 100)] = 0;
}

TEST_F(Needs, FightModeStartsWithACreatureNearAndEndsWithoutOne) {
  monsternear = true;
  playerdata.level = 2;
  engine->Update();
  EXPECT_TRUE(fightmode);
  // rfind from position 0 tests for a beginning, so the rest of the message may vary.
  EXPECT_EQ(msg_line1.rfind("Hold left click to attack", 0), 0u);
  EXPECT_FLOAT_EQ(msg_timer, 6);
  EXPECT_FLOAT_EQ(flash_timer, 6);
  EXPECT_FALSE(monsternear);  // cleared for the creatures that update after the player
  // The flag was cleared by the first update and no creature raises it again, so this update ends
  // fight mode, and a raised guard must come down with it.
  p->status = TStatus::verteidigen;
  engine->Update();
  EXPECT_FALSE(fightmode);
  EXPECT_EQ(p->status, TStatus::Stehen);
  // In arcade games the mode stays as it is and the flag stays up.
  arcademode = true;
  fightmode = true;
  for (int i = 0; i < 5; ++i) engine->Update();
  EXPECT_TRUE(fightmode);
  EXPECT_TRUE(monsternear);
  // A global like the others, put back by hand so that later tests do not run in arcade mode.
  arcademode = false;
}

TEST_F(Needs, TheUseKeyLeavesFightModeAfterTwoSeconds) {
  fkey_mode = true;
  monsternear = true;
  engine->Update();
  EXPECT_TRUE(fightmode);
  // The timer grows by the scene clock in every update: 2 s of scene time pass 2 at once.
  monsternear = true;
  engine->Update();
  // A creature was still reported near, so the key's time limit wins over the reason to fight.
  EXPECT_FALSE(fightmode);
}

TEST_F(Needs, FightActions) {
  // A staff fires at nobody or at a creature 5 away but strikes at 2. A sword aims by the target's
  // row, except that kind 52 above is struck low. A torch in the selected slot, lit or not, keeps
  // the shield down.
  struct Case {
    const char* name;
    int32_t weapon;
    bool left, right;
    bool target;
    float tx, ty;
    int32_t kind;
    int32_t torch;  // item in the selected slot
    TStatus expect;
  } cases[] = {
      {"staff, nobody ahead", 2050, true, false, false, 0, 0, 0, 0, TStatus::feuern},
      {"staff, a creature far ahead", 2050, true, false, true, 105, 100, 0, 0, TStatus::feuern},
      {"staff, a creature close", 2050, true, false, true, 102, 100, 0, 0, TStatus::losschlagen},
      {"sword, level", 2032, true, false, true, 101, 100, 0, 0, TStatus::losschlagen},
      {"sword, above", 2032, true, false, true, 101, 101, 0, 0, TStatus::stechenhoch},
      {"sword, below", 2032, true, false, true, 101, 99, 0, 0, TStatus::stechenunten},
      {"sword, kind 52 above", 2032, true, false, true, 101, 101, 52, 0, TStatus::stechenunten},
      {"shield", 0, false, true, false, 0, 0, 0, 0, TStatus::verteidigen},
      {"shield with a torch", 0, false, true, false, 0, 0, 0, 200, TStatus::Stehen},
      {"shield with a lit torch", 0, false, true, false, 0, 0, 0, 205, TStatus::Stehen},
  };
  for (const Case& c : cases) {
    SetUp();
    fightmode = true;
    // Needed because the update would otherwise leave fight mode before the hands are looked at.
    monsternear = true;
    playerdata.equipment[eq_weapon] = {c.weapon, 1};
    if (c.target) {
      // Made directly and not through add_monster, so what the player's search needs is filled in
      // by hand, above all ndist, which no creature update has computed yet.
      auto* m = engine->create<MeshMonster>();
      m->nart = nart_monster;
      m->ntyp = c.kind;
      m->x = c.tx, m->y = c.ty;
      m->ndist = std::hypot(c.tx - p->x, c.ty - p->y);
      m->bolaufBoden = 1;
      engine->set_item_sort(m, 1);  // after the player, so it has not moved when he strikes
    }
    itemslots[0] = {c.torch, c.torch ? 1 : 0};
    selected_slot = 0;
    p->isLeftClicked = c.left ? 1.0f : 0.0f;
    p->isRightClicked = c.right ? 1.0f : 0.0f;
    // The targets stand to the right of the player, so he must face that way for them to be ahead.
    p->richt = TRicht::rechts;
    const float endurance = p->nEndurance;
    engine->Update();
    EXPECT_EQ(p->status, c.expect) << c.name;
    if (c.expect == TStatus::losschlagen || c.expect == TStatus::stechenhoch ||
        c.expect == TStatus::stechenunten) {
      // Each of the three melee strokes costs half a point of stamina.
      EXPECT_NEAR(p->nEndurance, endurance - 0.5f, 1e-4) << c.name;
    }
  }
}

TEST_F(Needs, StaminaComesBackStandingAndNotWhileHolding) {
  p->nEndurance = 5;
  for (int i = 0; i < 50; ++i) engine->Update();
  // One point a second, so 50 updates bring 5 to 6.
  EXPECT_NEAR(p->nEndurance, 6, 1e-3);
  SetUp();
  p->nEndurance = 5;
  p->isRightClicked = 0.5f;  // held: the right hand works (on nothing here) and tires
  mouse_down = false;
  for (int i = 0; i < 50; ++i) engine->Update();
  EXPECT_LT(p->nEndurance, 5);
}

TEST_F(Needs, EveryFullUpdateForgetsTheNpcBeside) {
  // No NPC is near to set it again, so what remains is the clearing by the player's own update.
  talk_npc = 23;
  engine->Update();
  EXPECT_EQ(talk_npc, 0);
}

}  // namespace
}  // namespace vdx::testing
