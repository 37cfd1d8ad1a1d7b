// What a hit does: to a creature (shield, pain, loot, score) and to the player (armour, flinch,
// death).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/drops.h"
#include "character/inventory.h"
#include "fight_fixture.h"
#include "story/tutorial.h"
#include "world/level.h"
#include "support/game_texts.h"

namespace vdx::testing {
namespace {

// Creatures here start with 10 energy, so a hit of 3 that counts leaves 7. Time left on nhittime
// or a dying status keeps the energy as it was, while bolSchmerz decides whether a counted hit
// also changes the status to schmerz.
TEST_F(Fight, AMonsterHitIsImmuneDyingOrTakesTheAmount) {
  struct Case {
    const char* name;
    float hittime;
    TStatus status;
    uint8_t pain;
    float energy_after;
    TStatus status_after;
  } cases[] = {
      {"plain", 0, TStatus::Gehen, 0, 7, TStatus::Gehen},
      {"immune", 0.1f, TStatus::Gehen, 0, 10, TStatus::Gehen},
      {"dying", 0, TStatus::sterben, 0, 10, TStatus::sterben},
      {"pain", 0, TStatus::Gehen, 1, 7, TStatus::schmerz},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is set up again for each row, so that texts and creatures of the row before do
    // not reach into this one.
    SetUp();
    MeshMonster* m = creature(110, 100, 2, c.status);
    m->nhittime = c.hittime;
    m->bolSchmerz = c.pain;
    m->Hit(3);
    EXPECT_FLOAT_EQ(m->nhurttime, 5);  // the flash restarts in every case
    EXPECT_FLOAT_EQ(m->nenergy, c.energy_after);
    EXPECT_EQ(m->status, c.status_after);
    // The rows that lose energy are also those that show a text and start a new immune time of
    // 0.2.
    const bool took = c.energy_after != 10;
    EXPECT_EQ(shown_texts().size(), took ? 1u : 0u);
    if (took) {
      EXPECT_EQ(shown_texts()[0].text, "3");
      EXPECT_EQ(shown_texts()[0].colour, 0xFFFF0000u);
      EXPECT_FLOAT_EQ(m->nhittime, 0.2f);
      EXPECT_FLOAT_EQ(hurt_energy, 1);
    }
  }
}

// Harder blows are blocked more often; a blocked blow takes (amount - armour) / 2, at least 1.
TEST_F(Fight, ARaisedShieldBlocksByTheBlowsWeight) {
  struct Case {
    float amount, blocked_takes, share;
  } cases[] = {{10, 3.5f, 0.9f}, {2, 1, 0.5f}};
  // With armour 3 a blow of 10 takes (10 - 3) / 2 = 3.5 when blocked. A blow of 2 would come to
  // -0.5 and is raised to 1. The expected shares fit 1 - 1 / amount: 0.9 for 10 and 0.5 for 2.
  itemdata[2100].armour = 3;
  for (const Case& c : cases) {
    int blocked = 0;
    constexpr int kTries = 400;
    for (int i = 0; i < kTries; ++i) {
      // A seed of its own for each try, from 1000 to 3793 in steps of 7, makes the counted share
      // the same on every run, so the tolerance of 0.06 cannot fail now and then.
      randseed = uint32_t(1000 + i * 7);
      MeshMonster* m = creature(110, 100, 31, TStatus::verteidigen);
      m->nShield = 2100;
      m->Hit(c.amount);
      const float took = 10 - m->nenergy;
      // The status tells a blocked blow from one that got through; the latter takes the full
      // amount although the shield is raised.
      if (m->status == TStatus::schmerzschild) {
        ++blocked;
        EXPECT_FLOAT_EQ(took, c.blocked_takes);
      } else {
        EXPECT_FLOAT_EQ(took, c.amount);
      }
      m->Die();
    }
    EXPECT_NEAR(double(blocked) / kTries, c.share, 0.06) << c.amount;
  }
}

// Each row kills one creature and checks what it drops. The check gets the drops as pairs of item
// and amount from the fixture's drops(), while vdx::drops() gives the drops themselves with place
// and direction.
TEST_F(Fight, AKillDropsTheLootOfItsKind) {
  struct Case {
    const char* name;
    int32_t kind;
    bool tutorial, with_player;
    std::function<void(const std::vector<std::pair<int32_t, int32_t>>&)> check;
  };
  // Looks for the exact pair, so the right item with another amount does not count.
  auto has = [](const std::vector<std::pair<int32_t, int32_t>>& d, int32_t id, int32_t n) {
    return std::count(d.begin(), d.end(), std::make_pair(id, n)) > 0;
  };
  const Case cases[] = {
      {"toad", 9, false, true,
       [&](const auto& d) {
         EXPECT_TRUE(has(d, 1100, 1));
         // The five of 1001 come last, after any chance drops, so they are found at the back
         // whatever was drawn. The loop below then allows only the sure items and the two that
         // come by chance, 1002 in twos and 1014.
         EXPECT_EQ(d.back(), std::make_pair(1001, 5));
         for (const auto& [id, n] : d) EXPECT_TRUE(id == 1100 || id == 1001 || id == 1014 ||
                                                   (id == 1002 && n == 2)) << id;
       }},
      {"boss", 100, false, true,
       [&](const auto& d) {
         EXPECT_EQ(d[0], std::make_pair(1150, 1));
         EXPECT_GE(d[1].first, 4000);
         EXPECT_LE(d[1].first, 4050);
         // The loop sets arenafight before the hit, so finding it false shows that the boss's
         // death ended the fight.
         EXPECT_FALSE(arenafight);
         EXPECT_EQ(day(day_bosses), 1);
         // The first drop goes straight up from two cells above the creature, which stands at 100;
         // only the later ones fly sideways.
         EXPECT_EQ(vdx::drops()[0].richt, TRicht::oben);
         EXPECT_FLOAT_EQ(vdx::drops()[0].y, 102);
       }},
      {"knight", 34, false, true,
       [&](const auto& d) {
         EXPECT_GE(d[0].first, 4000);
         EXPECT_LE(d[0].first, 4030);
       }},
      {"mage", 41, false, true,
       [&](const auto& d) {
         const int32_t id = d[0].first;
         EXPECT_TRUE(id == 2050 || id == 1200 || (id >= 3001 && id <= 3004)) << id;
       }},
      {"fighter", 51, false, true, [&](const auto& d) { EXPECT_EQ(d[0], std::make_pair(1032, 1)); }},
      {"tutorial", 10, true, true,
       [&](const auto& d) {
         // Compared as a whole list: in the tutorial nothing may drop by chance, and the kill
         // moves tutorial_step from 3 to 4.
         const std::vector<std::pair<int32_t, int32_t>> want = {{1001, 50}, {1022, 1}};
         EXPECT_EQ(d, want);
         EXPECT_EQ(tutorial_step, 4);
       }},
      {"menu world", 51, false, false,
       [&](const auto&) { EXPECT_EQ(vdx::drops()[0].richt, TRicht::rechts); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    tutorial = c.tutorial;
    tutorial_step = 3;
    arenafight = true;
    itemslots[0] = {1014, 1};  // carries a potion, so no second one by chance
    // Full energy, like the potion in the slot, keeps the player's own state from changing the
    // loot between rows.
    p->nenergy = float(playerdata.energy);
    const int32_t score = playerdata.score;
    MeshMonster* m = creature(90, 100, c.kind);  // left of him
    m->bolPrey = c.kind == 9;
    // Only the global pointer is cleared; p still holds the player, and the pointer is put back
    // right after the hit. Without a player there is no side to fly away from, and the first drop
    // goes to the right.
    if (!c.with_player) player = nullptr;
    // Twice the creature's 10 energy, so it dies from this one hit.
    m->Hit(20);
    player = p;
    EXPECT_EQ(m->status, TStatus::sterben);
    EXPECT_EQ(playerdata.score, score + 50);
    ASSERT_FALSE(vdx::drops().empty());
    c.check(drops());
    if (c.with_player) {
      // Only the last drop is looked at, because the boss's first one goes up.
      EXPECT_EQ(vdx::drops().back().richt, TRicht::links);  // away from him
    }
    EXPECT_EQ(probe::made[probe::smoke], 4);
    EXPECT_EQ(probe::made[probe::blood], 9);
    // These are globals, so they are put back for the tests that follow.
    tutorial = false;
    itemslots[0] = {};
  }
}

// The toad's chance drops keep their shares over many kills.
TEST_F(Fight, AToadsCoinsAndPotionsComeByChance) {
  // The toad's two chance drops are counted with one potion in the slot and full energy, the same
  // conditions as in the loot table. Of 600 kills about 200 should give coins and about 60 a
  // potion; the tolerances allow 164 to 236 and 36 to 84.
  itemslots[0] = {1014, 1};
  p->nenergy = float(playerdata.energy);
  int coins = 0, potions = 0;
  constexpr int kKills = 600;
  for (int i = 0; i < kKills; ++i) {
    // Without this the drops of earlier kills would be counted again with each new one.
    clear_drops();
    MeshMonster* m = creature(110, 100, 9);
    m->bolPrey = 1;
    m->Hit(20);
    for (const auto& [id, n] : drops()) {
      // Adds one for each drop and not its amount, so a drop of two coins counts once.
      coins += id == 1002;
      potions += id == 1014;
    }
    m->Die();
  }
  EXPECT_NEAR(double(coins) / kKills, 1.0 / 3, 0.06);
  EXPECT_NEAR(double(potions) / kKills, 0.1, 0.04);
  itemslots[0] = {};
}

TEST_F(Fight, ThePlayersArmourHasAFloorAndSparesSmallBlows) {
  // Armour 25 takes 1 off a blow here: 3 becomes 2. For 1.05 only 0.05 would be left, so the floor
  // of 0.1 applies. The blow of 0.2 passes unchanged, as does -0.5, which raises the energy from 5
  // to 5.5. The text shows whole numbers without a sign, so the last three rows read 0.
  itemdata[2517].armour = 25;
  playerdata.equipment[eq_armor].id = 2517;
  struct Case {
    float blow, takes;
    const char* shown;
  } cases[] = {{3, 2, "2"}, {1.05f, 0.1f, "0"}, {0.2f, 0.2f, "0"}, {-0.5f, -0.5f, "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blow);
    p->nenergy = 5;
    // The hit before left an immune time of 0.75 and the status schmerz, and either of them would
    // make the next hit be ignored.
    p->nhittime = 0;
    p->status = TStatus::Stehen;
    clear_texts();
    p->Hit(c.blow);
    EXPECT_NEAR(p->nenergy, 5 - c.takes, 1e-5);
    ASSERT_EQ(shown_texts().size(), 1u);
    EXPECT_EQ(shown_texts()[0].text, c.shown);
    EXPECT_EQ(p->status, TStatus::schmerz);
    EXPECT_FLOAT_EQ(p->nhittime, 0.75f);
  }
  playerdata.equipment[eq_armor].id = 0;
}

// Immune time or one of the two flinching statuses makes a hit count for nothing, without even a
// text. In a jump or a roll the 3 energy are lost, but the status stays, so the movement is not
// cut short.
TEST_F(Fight, APlayerHitIsIgnoredWhileImmuneOrFlinchingAndKeepsAJump) {
  struct Case {
    const char* name;
    TStatus status;
    float hittime;
    bool takes;
    TStatus after;
  } cases[] = {
      {"immune", TStatus::Stehen, 0.3f, false, TStatus::Stehen},
      {"flinching", TStatus::schmerz, 0, false, TStatus::schmerz},
      {"shield flinch", TStatus::schmerzschild, 0, false, TStatus::schmerzschild},
      {"jumping", TStatus::springen, 0, true, TStatus::springen},
      {"rolling", TStatus::rollen, 0, true, TStatus::rollen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    p->status = c.status;
    p->nhittime = c.hittime;
    p->Hit(3);
    EXPECT_FLOAT_EQ(p->nenergy, c.takes ? 7 : 10);
    EXPECT_EQ(shown_texts().size(), c.takes ? 1u : 0u);
    EXPECT_EQ(p->status, c.after);
  }
}

TEST_F(Fight, ARaisedShieldFlinchesTheHarderTheBlow) {
  // Here the shield changes only how he reacts: the full blow is taken whether he flinches or
  // keeps his guard. A blow of 7 makes him flinch in 1 - 1/7 of the tries. The same sum would give
  // 0 for a blow of 1, but the expected share there is a half.
  playerdata.equipment[eq_shield].id = 2100;
  struct Case {
    float blow, share;
  } cases[] = {{7, 6.0f / 7}, {1, 0.5f}};
  for (const Case& c : cases) {
    int shield = 0;
    constexpr int kTries = 400;
    for (int i = 0; i < kTries; ++i) {
      // All three are put back for each try: the energy so that he does not die over 400 blows,
      // the other two because a hit on an immune or flinching player is ignored.
      p->nenergy = 10;
      p->nhittime = 0;
      p->status = TStatus::verteidigen;
      p->Hit(c.blow);
      EXPECT_FLOAT_EQ(p->nenergy, 10 - c.blow);
      shield += p->status == TStatus::schmerzschild;
      EXPECT_TRUE(p->status == TStatus::schmerzschild || p->status == TStatus::verteidigen);
    }
    EXPECT_NEAR(double(shield) / kTries, c.share, 0.06) << c.blow;
  }
  playerdata.equipment[eq_shield].id = 0;
}

// The skull carries the unused experience as its amount, so with none there is no drop at all.
// Arcade mode changes both lines of the message, but the skull drops there too.
TEST_F(Fight, TheKillingHitDropsTheSkullCountsTheDeathAndExplains) {
  struct Case {
    int32_t experience;
    bool arcade;
    const char* line1;
  } cases[] = {
      {30, false, "Each time you die you loose all unused skill points."},
      {0, false, "Each time you die you loose all unused skill points."},
      {12, true,
       "Each time you die you loose all unused skill points above your current skill level."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.experience);
    SetUp();
    playerdata.level = 12;  // no creature vanishes
    playerdata.experience = c.experience;
    arcademode = c.arcade;
    // Taken after SetUp and compared as a difference, so the check does not depend on where the
    // counter starts.
    const int32_t deaths = playerdata.deaths;
    p->Hit(40);
    EXPECT_EQ(p->status, TStatus::sterben);
    EXPECT_EQ(playerdata.deaths, deaths + 1);
    EXPECT_EQ(msg_line1, c.line1);
    EXPECT_EQ(msg_line2, c.arcade ? "And you respawn in a new randomly generated dungeon."
                                  : "But you can get them back in form of a skull item exactly "
                                    "at the place you died.");
    EXPECT_FLOAT_EQ(msg_timer, 8);
    EXPECT_FLOAT_EQ(p->ndietime, 0);
    if (c.experience > 0) {
      ASSERT_EQ(vdx::drops().size(), 1u);
      EXPECT_EQ(vdx::drops()[0].typ, 1001);
      EXPECT_EQ(vdx::drops()[0].amount, c.experience);
      EXPECT_EQ(vdx::drops()[0].richt, TRicht::oben);
    } else {
      EXPECT_TRUE(vdx::drops().empty());
    }
    EXPECT_EQ(probe::made[probe::blood], 9);
    // Dead stays dead: no further hit changes anything.
    p->nhittime = 0;
    // The immune time was cleared just before, so it is the dying status alone that keeps this hit
    // from counting a second death.
    p->Hit(1);
    EXPECT_EQ(playerdata.deaths, deaths + 1);
    arcademode = false;
  }
}

// Below level 10 nearby hostile creatures may vanish with his death; knights and mages stay.
TEST_F(Fight, LowLevelDeathsClearTheCrowd) {
  // The player stands at 100. The creature at 110 is near enough to vanish and the one at 116 is
  // not. The knight, the mage and the NPC stand closer than either, so it is their kind that
  // spares them and not the distance.
  struct Case {
    int32_t level;
    bool vanish;
  } cases[] = {{0, true}, {10, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SetUp();
    playerdata.level = c.level;
    MeshMonster* near = creature(110, 100, 2);
    MeshMonster* knight = creature(108, 100, 34);
    MeshMonster* mage = creature(106, 100, 41);
    MeshMonster* far = creature(116, 100, 2);
    MeshMonster* npc = creature(104, 100, 31);
    // The creature is turned into an NPC by hand, as this field is what sets it apart from a
    // hostile one.
    npc->nart = nart_npc;
    p->Hit(40);
    // m_Dead can still be read after the hit because dying only marks a creature; no engine update
    // runs here that would free it.
    EXPECT_EQ(near->m_Dead, c.vanish);
    EXPECT_FALSE(knight->m_Dead);
    EXPECT_FALSE(mage->m_Dead);
    EXPECT_FALSE(far->m_Dead);
    EXPECT_FALSE(npc->m_Dead);
    // One vanished creature gives 20 glitter, so the count also shows that no other went.
    EXPECT_EQ(probe::made[probe::glitter], c.vanish ? 20 : 0);
    EXPECT_EQ(p->status, TStatus::sterben);
  }
}

}  // namespace
}  // namespace vdx::testing
