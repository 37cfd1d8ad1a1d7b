// Casting from scrolls, and the light orbs with their light records.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/player_needs.h"
#include "actors/projectiles.h"
#include "actors/spells.h"
#include "character/inventory.h"
#include "player_fixture.h"
#include "shell/buttons.h"
#include "world/containers.h"
#include "world/lights.h"

namespace vdx::testing {
namespace {

// Casts spells by item id through cast_spell and checks the mana, cool-down, message and effect
// each leaves, then follows the light orbs through their life. A cast is held back by
// spell_cooldown, which the player's update counts down, so cases that cast twice either clear it
// or run updates. An orb is an actor in the engine's group that holds a record in magic_lights,
// and the two must come and go together. SetUp resets these shared globals and fixes Magic at 2,
// on which the expected numbers rest.
class Spells : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    reset_inventory();
    reset_lights();
    reset_spells();
    reset_buttons();
    portals = {};
    portal_menu = false;
    playerdata.magic = 2;
    spell_cooldown = 0;
    msg_line1.clear();
    msg_timer = 0;
  }
  void TearDown() override {
    portals = {};
    reset_inventory();
    PlayerWorld::TearDown();
  }
  static int32_t orbs() {
    int32_t n = 0;
    for (int32_t i = 0; engine && i < engine->group_count(); ++i)
      if (dynamic_cast<MeshMagic*>(engine->group_item(i))) ++n;
    return n;
  }
  // Newer actors stand ahead of older ones in the group, so the first orb met is the last one
  // added.
  static MeshMagic* newest_orb() {
    for (int32_t i = 0; engine && i < engine->group_count(); ++i)
      if (auto* m = dynamic_cast<MeshMagic*>(engine->group_item(i))) return m;
    return nullptr;
  }
};

TEST_F(Spells, ManaCostsAndEffects) {
  const std::string no_mana = "You need more mana to cast this spell";
  // A refusal for lack of mana still sets a cool-down, 0.5 against the 1 of a cast, while the
  // other refusals here leave it at 0. The mana needed can exceed the mana taken: 3006 is refused
  // at 1.5 but takes only 1 from 2.
  struct Case {
    const char* what;
    int32_t id;
    float mana, energy;
    bool cast;
    float mana_after, cooldown;
    std::string msg;
  } cases[] = {
      {"an orb needs the 2 it takes", 3001, 1.5f, 10, false, 1.5f, 0.5f, no_mana},
      {"an orb", 3001, 2, 10, true, 0, 1, ""},
      {"attack spells are never cast", 3002, 5, 10, false, 5, 0,
       "Attack spells must be placed in the attack slot in your equipment"},
      {"healing with 1.5", 3003, 1.5f, 5, true, 0.5f, 1, ""},
      {"healing at full energy", 3003, 5, 10, false, 5, 0, ""},
      {"speed with 1.5", 3004, 1.5f, 10, false, 1.5f, 0.5f, no_mana},
      {"speed", 3004, 2, 10, true, 0, 1, ""},
      {"energy restore", 3005, 2, 10, true, 0, 1, ""},
      {"mana restore with 2 leaves 1", 3006, 2, 10, true, 1, 1, ""},
      {"mana restore with 1.5", 3006, 1.5f, 10, false, 1.5f, 0.5f, no_mana},
      {"fall protection", 3010, 2, 10, true, 1, 1, ""},
      {"no spell", 3012, 5, 10, false, 5, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    p->nMana = c.mana;
    p->nenergy = c.energy;
    EXPECT_EQ(cast_spell(c.id), c.cast);
    EXPECT_FLOAT_EQ(p->nMana, c.mana_after);
    EXPECT_FLOAT_EQ(spell_cooldown, c.cooldown);
    EXPECT_EQ(msg_line1, c.msg);
    EXPECT_EQ(orbs(), c.id == 3001 && c.cast ? 1 : 0);
    TearDown();
  }
}

TEST_F(Spells, TimedEffectsGrowWithMagic) {
  struct Case {
    int32_t id;
    size_t timer;
  } cases[] = {{3005, 0}, {3006, 1}, {3007, 2}, {3008, 4}, {3009, 5}, {3010, 6}};
  for (const Case& c : cases) {
    SetUp();
    p->nMana = 5;
    ASSERT_TRUE(cast_spell(c.id)) << c.id;
    // Every timer is looked at, not just the expected one, so a spell that also started another's
    // effect would fail.
    for (size_t i = 0; i < buff_timers.size(); ++i)
      EXPECT_FLOAT_EQ(buff_timers[i], i == c.timer ? 30.0f : 0.0f) << c.id << " timer " << i;
    TearDown();
  }
  // The loop has torn its last world down, so a new one is needed here; the framework's own
  // TearDown closes it.
  SetUp();
  p->nMana = 5;
  p->nenergy = 8;
  ASSERT_TRUE(cast_spell(3004));
  EXPECT_FLOAT_EQ(p->nSpeedup, 12);
  // The cast just made set the cool-down to 1, and healing would be refused until it is cleared.
  spell_cooldown = 0;
  ASSERT_TRUE(cast_spell(3003));
  EXPECT_FLOAT_EQ(p->nenergy, 9);
}

TEST_F(Spells, ASecondSpellWaitsForTheCoolDown) {
  p->nMana = 10;
  p->nenergy = 5;
  ASSERT_TRUE(cast_spell(3003));
  EXPECT_FALSE(cast_spell(3003));
  EXPECT_FLOAT_EQ(p->nenergy, 6);
  // The player's update counts it down.
  for (int i = 0; i < 49; ++i) engine->Update();
  EXPECT_FALSE(cast_spell(3003));
  for (int i = 0; i < 2; ++i) engine->Update();
  EXPECT_TRUE(cast_spell(3003));
}

TEST_F(Spells, TheOneWayPortalNeedsAKnownPortalAndUsesOneScroll) {
  for (bool known : {false, true}) {
    for (bool at_cursor : {false, true}) {
      SCOPED_TRACE(std::string(known ? "known" : "none") + (at_cursor ? " at the cursor" : " in the bar"));
      SetUp();
      if (known) portals[3].known = portals[7].known = 1;
      p->nMana = 3;
      if (at_cursor) cursor_item = {3011, 3};
      selected_slot = 2;
      itemslots[2] = {3011, 4};
      EXPECT_EQ(cast_spell(3011), known);
      EXPECT_EQ(portal_menu, known);
      // A scroll on the cursor is used before the one in the selected slot: with 3 and 4 held, the
      // cursor drops to 2 and the slot keeps 4. With no portal known neither stack shrinks.
      EXPECT_EQ(cursor_item.count, at_cursor ? (known ? 2 : 3) : 0);
      EXPECT_EQ(itemslots[2].count, !at_cursor && known ? 3 : 4);
      EXPECT_FLOAT_EQ(p->nMana, known ? 1 : 3);
      if (known) {
        // One button for each known portal, here 3 and 7, stacked 70 apart.
        ASSERT_EQ(button_count, 2);
        EXPECT_FLOAT_EQ(buttons[0].xto, 432);
        EXPECT_FLOAT_EQ(buttons[0].yto, 260);
        EXPECT_FLOAT_EQ(buttons[1].yto, 330);
        EXPECT_FLOAT_EQ(buttons[0].scale, 0.6f);
        EXPECT_FLOAT_EQ(spell_cooldown, 1);
      } else {
        EXPECT_EQ(msg_line1,
                  "To cast this spell you need to place a new portal or find and activate an "
                  "existing portal");
        EXPECT_FLOAT_EQ(msg_timer, 5);
        EXPECT_EQ(button_count, 0);
      }
      TearDown();
    }
  }
}

TEST_F(Spells, TheFireballLeavesInFrontOfThePlayer) {
  struct Case {
    TRicht r;
    float dx;
  } cases[] = {{TRicht::rechts, 1.75f}, {TRicht::links, -1.75f}, {TRicht::keine, 0}};
  for (const Case& c : cases) {
    SetUp();
    p->richt = c.r;
    p->nMana = 3;
    add_FireBall();
    EXPECT_FLOAT_EQ(p->nMana, 2.5f);
    MeshBullet* b = nullptr;
    for (int32_t i = 0; i < engine->group_count() && !b; ++i)
      b = dynamic_cast<MeshBullet*>(engine->group_item(i));
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->x, p->x + c.dx);
    EXPECT_FLOAT_EQ(b->y, p->y + 1);
    EXPECT_EQ(b->richt, c.r);
    TearDown();
  }
}

TEST_F(Spells, AtMostTwoOrbsAndEachHoldsALight) {
  p->nMana = 10;
  ASSERT_TRUE(cast_spell(3001));
  spell_cooldown = 0;
  ASSERT_TRUE(cast_spell(3001));
  // Cleared again so that the next refusal can come only from the limit of two: the cool-down is
  // over and 6 mana would pay for a third orb.
  spell_cooldown = 0;
  EXPECT_FALSE(cast_spell(3001)) << "a third is refused";
  EXPECT_FLOAT_EQ(p->nMana, 6);
  EXPECT_EQ(orbs(), 2);
  EXPECT_EQ(count_magiclights(), 2);
  EXPECT_FLOAT_EQ(magic_lights[0].life, 7);
  EXPECT_FLOAT_EQ(magic_lights[1].life, 7);
  MeshMagic* m = newest_orb();
  EXPECT_EQ(m->nlightindex, 1);
  EXPECT_FLOAT_EQ(m->y, p->y + 1);
  EXPECT_FLOAT_EQ(m->z, -1.25f);
  EXPECT_FLOAT_EQ(m->nscx, 0.1f);
  // The refused third cast is not counted.
  EXPECT_EQ(dayhistory[1][8], 2) << "the day's spells";
}

TEST_F(Spells, AnOrbRestsNearThePlayerAndFollowsWhenHeRunsAway) {
  add_magic(p->x, p->y + 1, 0);
  MeshMagic* m = newest_orb();
  ASSERT_NE(m, nullptr);
  const float x0 = m->x, y0 = m->y;
  for (int i = 0; i < 25; ++i) engine->Update();
  EXPECT_FLOAT_EQ(m->x, x0) << "its point lies within 4";
  EXPECT_FLOAT_EQ(m->y, y0);
  EXPECT_FLOAT_EQ(magic_lights[0].x, x0) << "the light goes with it";
  EXPECT_EQ(uint32_t(magic_lights[0].colour), 0xFF322A2Au);
  p->x += 30;
  p->y += 30;
  for (int i = 0; i < 50; ++i) engine->Update();
  // Fifty updates are one second. The speed holds for each axis by itself, so the orb gains 4 in x
  // and 4 in y; 4 along the diagonal would give only about 2.83 in each.
  EXPECT_NEAR(m->x, x0 + 4, 1e-3) << "4 a second";
  EXPECT_NEAR(m->y, y0 + 4, 1e-3);
}

TEST_F(Spells, AnOrbGivesItsLightBackHoweverItGoes) {
  playerdata.magic = 0;
  add_magic(p->x, p->y + 1, 0);
  add_magic(p->x, p->y + 1, 0);
  ASSERT_EQ(count_magiclights(), 2);
  // 25 seconds at Magic 0.
  for (int i = 0; i < 1240; ++i) engine->Update();
  // 25 seconds are 1250 updates, so the checks at 1240 and 1260 bracket the end of the orbs' life.
  EXPECT_EQ(orbs(), 2);
  for (int i = 0; i < 20; ++i) engine->Update();
  EXPECT_EQ(orbs(), 0);
  EXPECT_EQ(count_magiclights(), 0);
  // A respawn in the arcade frees every actor at once.
  add_magic(p->x, p->y + 1, 0);
  ASSERT_EQ(count_magiclights(), 1);
  // No update runs between this and the count, so the light has to be given back when the orb is
  // destroyed, not only when its time runs out.
  engine->FreeItems();
  EXPECT_EQ(count_magiclights(), 0);
  // FreeItems has destroyed the player too, so the pointer must not be used again.
  player = nullptr;
  add_magic(0, 0, 0);
  EXPECT_EQ(count_magiclights(), 1) << "so a new orb finds its light";
}

TEST_F(Spells, TheMenusOrbsLineUpBeforeTheCamera) {
  engine->Remove(p).reset();
  view_x = 500, view_y = 200;
  add_magic(view_x - 2, view_y - 2, -3);
  add_magic(view_x + 2, view_y + 2, -3);
  for (int i = 0; i < 50 * 60; ++i) engine->Update();
  ASSERT_EQ(orbs(), 2) << "they live as long as the menu";
  for (int32_t i = 0; i < engine->group_count(); ++i) {
    auto* m = dynamic_cast<MeshMagic*>(engine->group_item(i));
    // The light index picks the place: with view_x at 500, orb 0 belongs at 490 and orb 1 at 510.
    // They start at 498 and 502, each 8 away, so the tolerance of 4 fails an orb that has not
    // moved.
    const float tx = view_x - 10 + 20 * float(m->nlightindex);
    EXPECT_LE(std::fabs(m->x - tx), 4.0f) << m->nlightindex;
    EXPECT_LE(std::fabs(m->y - view_y), 6.0f) << m->nlightindex;
  }
}

}  // namespace
}  // namespace vdx::testing
