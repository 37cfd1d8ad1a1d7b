// Creatures living on a fixture grid: what they are, where and how they move after N updates.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "support/drops.h"
#include "actors/items.h"
#include "story/talk.h"
#include "monster_fixture.h"
#include "shell/buttons.h"
#include "world/gameview.h"

namespace vdx::testing {
namespace {

// Tests place creatures with put, run a known number of updates and compare position, status,
// facing and counters with worked-out values. The player starts at (100, 100), and a test that
// wants him out of the way moves p->x to 130. Tables that change the world call SetUp again per
// row, so nothing carries over. One update advances 0.02 s, which explains the decimals: a rate of
// 3 a second shows up as 0.06 an update. airoll fixes the chance rolls; 9999 from the fixture
// keeps chance events off and small values let them happen.
constexpr float pi = std::numbers::pi_v<float>;

class Creatures : public Monsters {
 protected:
  // Status and facing are written after creation, so they replace whatever add_monster chose. With
  // the default TRicht::keine the creature keeps the facing it was made with.
  MeshMonster* put(float x, float y, uint8_t kind, TStatus s = TStatus::Stehen,
                   TRicht r = TRicht::keine) {
    MeshMonster* m = make(x, y, kind);
    // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function returning
    // void. A failed creation is recorded here and the caller gets null.
    EXPECT_NE(m, nullptr);
    if (!m) return nullptr;
    m->status = s;
    if (r != TRicht::keine) face(*m, r);
    return m;
  }
  // Compares addresses only and never reads through m, so it can be asked about a creature that
  // the engine has already removed.
  static bool alive(const MeshMonster* m) {
    for (int32_t i = 0; engine && i < engine->group_count(); ++i)
      if (engine->group_item(i) == m) return true;
    return false;
  }
};

TEST_F(Creatures, FarCreaturesLeaveButNpcsBossesAndTheKnightsStay) {
  struct Case {
    uint8_t kind;
    bool leaves;
  } cases[] = {{0, true}, {55, true}, {31, false}, {100, false}, {34, false}, {41, false}};
  for (const Case& c : cases) {
    SetUp();
    // 221 - 100 = 121 columns from the player, one more than the 120 at which creatures leave.
    put(221, 100, c.kind);
    // Read after put, since NPCs do not raise the count. The check below is relative to this value
    // and so fits both sorts.
    const int32_t counted = monster_count;
    engine->Update();
    EXPECT_EQ(creature_count(), c.leaves ? 0 : 1) << int(c.kind);
    EXPECT_EQ(monster_count, counted - (c.leaves ? 1 : 0)) << int(c.kind);
    // Kind 55 leaves the value 243 in the map cell where it stood; the other kinds leave the cell
    // empty.
    EXPECT_EQ(levelmap[cell_index(221, 100)], c.kind == 55 ? 243 : 0) << int(c.kind);
    // Emptied by hand so that the 243 written for kind 55 is not read as the result of the next
    // row.
    levelmap[cell_index(221, 100)] = 0;
  }
}

// At column 160 the creature is 60 away, inside the waiting band: too far to act and too near to
// be removed.
TEST_F(Creatures, ACreatureBetween40And120Waits) {
  MeshMonster* m = put(160, 100, 2, TStatus::Gehen, TRicht::links);
  // A roll of 0 lets chance events through, so an unchanged creature shows that the update stops
  // before it gets to them.
  airoll = 0;
  const float x = m->x, y = m->y;
  for (int i = 0; i < 10; ++i) engine->Update();
  EXPECT_EQ(m->x, x);
  EXPECT_EQ(m->y, y);
  EXPECT_EQ(m->status, TStatus::Gehen);
  // Even the age stands still while waiting, but ndist is still refreshed: 160 - 100 = 60. Without
  // that the creature could not notice the player coming closer.
  EXPECT_EQ(m->nlifetime, 0);
  EXPECT_EQ(m->ndist, 60);
}

TEST_F(Creatures, AnEnclosedCreatureDoesNothing) {
  // Walls left, right and above; the floor in row 99 closes the fourth side. Rows count upwards,
  // so 101 is overhead.
  fill(104, 100, 104, 100, 1);
  fill(106, 100, 106, 100, 1);
  fill(105, 101, 105, 101, 1);
  // Kind 6 is a good witness, because when free it charges nPlatt by 0.06 in every update spent
  // standing. Twenty updates would bring it to 1.2, so a value of 0 means that the whole behaviour
  // was skipped.
  MeshMonster* m = put(105, 100, 6);
  for (int i = 0; i < 20; ++i) engine->Update();
  EXPECT_EQ(m->nlifetime, 0);
  EXPECT_EQ(m->nPlatt, 0);
  EXPECT_EQ(m->status, TStatus::Stehen);
}

TEST_F(Creatures, ABossStartsTheFightOnlyWithThePlayerInsideAndTheTimerRunOut) {
  struct Case {
    const char* name;
    float timer;
    bool inside;
    bool fight;
  } cases[] = {{"inside, timer out", 0, true, true},
               {"inside, timer running", 5, true, false},
               {"outside", 0, false, false}};
  for (const Case& c : cases) {
    SetUp();
    // Back wall 50 marks the arena, which here holds both the player at 100 and the boss at 110.
    back(80, 95, 120, 110, 50);
    // Clearing three columns around the player puts him outside while the boss still stands on
    // arena wall.
    if (!c.inside) back(99, 100, 101, 100, 0);
    arena_timer = c.timer;
    put(110, 100, 100);
    engine->Update();
    EXPECT_EQ(arenafight, c.fight) << c.name;
    if (c.fight) {
      // Starting the fight sets the timer to 30, whatever it held before.
      EXPECT_FLOAT_EQ(arena_timer, 30) << c.name;
    } else {
      EXPECT_EQ(arena_timer, c.timer) << c.name << ": a waiting boss leaves the timer alone";
    }
  }
  // At the arena's edge a walking boss stops.
  SetUp();
  back(80, 95, 120, 110, 50);
  // A running timer keeps the fight from starting, so the stop seen below comes from the edge
  // alone: the arena wall ends at column 120 and the boss walks right from 119.
  arena_timer = 5;
  MeshMonster* b = put(119, 100, 100, TStatus::Gehen, TRicht::rechts);
  engine->Update();
  EXPECT_EQ(b->status, TStatus::Stehen);
}

TEST_F(Creatures, ABossRisesBombardsAndLands) {
  MeshMonster* b = put(110, 100, 100);
  // Just past 15 s, where the boss begins to rise; this skips the quiet first part of its cycle.
  b->nlifetime = 15.01f;
  float top = b->y;
  bool rose = false;
  // 100 updates are 2 s, which takes the boss from 15 s to about 17 s, where the bombardment
  // begins. The highest point is tracked in every update, because it need not be the last one.
  for (int i = 0; i < 100; ++i) {
    engine->Update();
    top = std::max(top, b->y);
    rose = rose || b->status == TStatus::schweben;
  }
  EXPECT_TRUE(rose);
  EXPECT_NEAR(top, 103, 0.2f);  // three above the surface row
  int32_t bursts = 0;
  // 450 updates are 9 s, enough to get from 17 s past the end of the cycle at 25 s. The loop ends
  // early once nlifetime has gone back to the start.
  for (int i = 0; i < 450 && b->nlifetime > 1; ++i) {
    const int32_t before = probe::bullets;
    engine->Update();
    // Counts updates in which bullets appeared, not bullets, so several shots in one update make
    // one burst.
    if (probe::bullets > before && b->nlifetime > 17) ++bursts;
  }
  EXPECT_GT(bursts, 10);  // about a fifth of every two seconds from 17 s to 25 s
  EXPECT_LT(b->nlifetime, 1);  // the cycle starts again
  EXPECT_NE(b->status, TStatus::schweben);
}

TEST_F(Creatures, NpcsTurnHome) {
  struct Case {
    const char* name;
    uint8_t kind;
    float x;
    int32_t roll;
    bool turns;
  } cases[] = {{"11 away, roll 30", 31, 111, 30, true},
               {"8 away, roll 30", 31, 108, 30, false},
               {"6 away, roll 3", 31, 106, 3, true},
               {"arena keeper 5 away", 43, 105, 9999, true},
               {"arena keeper 3 away", 43, 103, 9999, false}};
  for (const Case& c : cases) {
    SetUp();
    // The player stands to the right of the NPC, so a turn to the left can only be the way home
    // and not a turn towards him.
    p->x = 130;
    MeshMonster* m = put(100, 100, c.kind, TStatus::Gehen, TRicht::rechts);
    // Moved after creation: home stays at column 100, where it was made, and c.x - 100 is the
    // distance from home. With a roll of 30 it turns at 11 but not at 8, a roll of 3 turns it at 6
    // already, and kind 43 turns at 5 even with the roll at 9999.
    m->x = c.x;
    airoll = c.roll;
    engine->Update();
    if (c.turns) {
      EXPECT_EQ(m->richt, TRicht::links) << c.name;
      EXPECT_EQ(m->status, TStatus::Stehen) << c.name;
      EXPECT_FLOAT_EQ(m->nlastturn, 0.02f) << c.name;  // sent home, then one update older
    } else {
      EXPECT_EQ(m->richt, TRicht::rechts) << c.name;
    }
  }
}

TEST_F(Creatures, AWeakHumanDrinksFarFromThePlayerAndFleesNearHim) {
  struct Case {
    const char* name;
    float x;
    TStatus want;
    TRicht facing;
  } cases[] = {{"far", 110, TStatus::trinken, TRicht::keine},
               {"near, player to its left", 104, TStatus::rennen, TRicht::rechts}};
  for (const Case& c : cases) {
    SetUp();
    MeshMonster* m = put(c.x, 100, 50);
    // With rolling, defending and attacking switched off, those reactions cannot take the place of
    // drinking or fleeing.
    m->bolrollen = m->bolDefend = m->bolAttack = 0;
    m->nenergy = 10;
    airoll = 5;
    bool done = false;
    // The wanted reaction may take several updates. Status and column are put back before each
    // try, so every try starts standing at the same distance from the player.
    for (int i = 0; i < 40 && !done; ++i) {
      m->status = TStatus::Stehen;
      m->x = c.x;
      engine->Update();
      done = m->status == c.want;
    }
    EXPECT_TRUE(done) << c.name;
    if (c.facing != TRicht::keine) {
      // The player at 100 is left of the creature at 104, so fleeing means facing right.
      EXPECT_EQ(m->richt, c.facing) << c.name;
    }
  }
}

TEST_F(Creatures, LavaBurnsAllButTheFireProof) {
  struct Case {
    uint8_t kind;
    bool burns;
  } cases[] = {{0, true}, {7, false}, {50, false}, {100, false}, {31, true}};
  for (const Case& c : cases) {
    SetUp();
    p->x = 130;
    MeshMonster* m = put(100, 100, c.kind);
    // Liquid 160 is lava, here in just the one cell where the creature stands.
    liquid(100, 100, 100, 100, 160);
    const float energy = m->nenergy;
    engine->Update();
    if (c.burns) {
      ASSERT_EQ(probe::monster_hits, 1) << int(c.kind);
      // The hit sets a pause of 0.75 s, which keeps lava from hurting again in the next update.
      EXPECT_FLOAT_EQ(m->nhittime, 0.75f);
      // Set alight for 2 s, and the same update already burns off its first 0.02 s.
      EXPECT_FLOAT_EQ(m->nfire, 2 - 0.02f);
      EXPECT_NEAR(m->nenergy, energy - 1 - 0.02f, 1e-4);  // the hit, and the first burning
    } else {
      EXPECT_EQ(probe::monster_hits, 0) << int(c.kind);
      EXPECT_EQ(m->nfire, 0);
    }
  }
}

TEST_F(Creatures, AFlyerStepsTwiceAsFarAsAWalker) {
  playerdata.clock = 0;  // bats stay bats at night
  MeshMonster* bat = put(120, 110, 1, TStatus::Gehen, TRicht::links);
  MeshMonster* mummy = put(125, 100, 2, TStatus::Gehen, TRicht::links);
  // The kind asked for and the kind made can differ with the hour, and the doubled step below
  // holds for the bat only, so the test stops here if it became something else.
  ASSERT_EQ(bat->ntyp, 1);
  const float bx = bat->x, mx = mummy->x;
  engine->Update();
  // The factor 2 belongs to flying. Both sides use the creature's own nwalkspeed, so the check
  // does not depend on what speed it was given.
  EXPECT_NEAR(bx - bat->x, 2 * framefactor * bat->nwalkspeed, 1e-4);
  EXPECT_NEAR(mx - mummy->x, framefactor * mummy->nwalkspeed, 1e-4);
  // Row 110 is well clear of the floor, and a flyer walking sideways neither falls nor climbs.
  EXPECT_EQ(bat->y, 110);
}

TEST_F(Creatures, ABlobChargesBetweenHopsAndTheChargeDecaysWhileHopping) {
  p->x = 130;
  MeshMonster* b = put(100, 100, 6);
  b->nPlatt = 0.5f;
  for (int i = 0; i < 5; ++i) engine->Update();
  // 3 a second times 0.02 s is 0.06 an update, so five updates give 0.5 + 0.3 = 0.8, still below
  // the 1.2 needed for a hop.
  EXPECT_NEAR(b->nPlatt, 0.5f + 5 * 0.06f, 1e-4);
  EXPECT_EQ(b->status, TStatus::Stehen);
  int n = 5;
  while (b->status != TStatus::springen && n < 30) engine->Update(), ++n;
  // After 11 updates the charge is 0.5 + 0.66 = 1.16, after 12 it is 1.22, the first value past
  // 1.2.
  EXPECT_EQ(n, 12);  // 1.2 reached at 3 a second
  const float charge = b->nPlatt;
  for (int i = 0; i < 5; ++i) engine->Update();
  EXPECT_EQ(b->status, TStatus::springen);
  // In the air the charge falls by 1 a second, a third of the speed at which it builds up.
  EXPECT_NEAR(b->nPlatt, charge - 5 * 0.02f, 1e-4);
  EXPECT_GT(b->y, 100);  // in the air
}

TEST_F(Creatures, LandingHurtsOnlyAboveFive) {
  struct Case {
    float speed;
    bool hurt;
  } cases[] = {{6, true}, {5, false}};
  for (const Case& c : cases) {
    SetUp();
    p->x = 130;
    // Only 0.1 above the floor, so a single update lands it: at speed 6 it would cover 0.12.
    MeshMonster* m = put(100, 100.1f, 2, TStatus::fallen);
    m->nfallspeed = c.speed;
    engine->Update();
    EXPECT_EQ(m->y, 100) << c.speed;
    EXPECT_EQ(m->nfallspeed, 0) << c.speed;
    EXPECT_EQ(m->status, TStatus::Stehen) << c.speed;
    if (c.hurt) {
      ASSERT_EQ(probe::monster_hits, 1);
      // Damage is the landing speed less 4, so 6 costs 2. The threshold is separate from that
      // formula: speed 5 would give 1 but does no harm.
      EXPECT_FLOAT_EQ(probe::last_monster_hit, c.speed - 4);
    } else {
      EXPECT_EQ(probe::monster_hits, 0);
    }
  }
}

TEST_F(Creatures, AFastFallIntoAPoolSplashes) {
  p->x = 130;
  liquid(98, 100, 102, 105, 150);
  // One column of lava inside the water shows that each drop keeps the liquid of the cell it came
  // from.
  liquid(101, 100, 101, 105, 160);
  MeshMonster* m = put(100, 105, 2, TStatus::fallen);
  m->nfallspeed = 10;
  engine->Update();
  const int32_t row = round_even32(m->y);  // the cells beside it once it has moved
  EXPECT_LT(row, 105);
  // The splash empties the creature's own column and one on each side, in the row it has fallen
  // to. Column 98 is two away and keeps its water.
  for (int32_t x : {99, 100, 101}) EXPECT_EQ(levelliquid[cell_index(x, row)], 0) << x;
  EXPECT_EQ(levelliquid[cell_index(98, row)], 150);
  // One drop for each emptied cell, made from left to right, so the third is the lava from column
  // 101.
  ASSERT_EQ(drops().size(), 3u);
  EXPECT_EQ(drops()[0].typ, 150);
  EXPECT_EQ(drops()[2].typ, 160);
  EXPECT_LT(m->nfallspeed, 10);
}

TEST_F(Creatures, ASwimmerOnLandFindsWaterBelowOrDies) {
  struct Case {
    int32_t water_row;  // top of two water rows below it, 0 none
    bool lives;
  } cases[] = {{107, true}, {0, false}};
  for (const Case& c : cases) {
    SetUp();
    p->x = 130;
    // For 107 this fills rows 106 and 107. The swimmer starts on dry air in row 110 and is moved
    // down to the upper of the two.
    if (c.water_row) liquid(95, c.water_row - 1, 105, c.water_row, 150);
    MeshMonster* m = put(100, 110, 3);
    engine->Update();
    if (c.lives) {
      EXPECT_EQ(round_even32(m->y), c.water_row);
      EXPECT_NE(m->status, TStatus::sterben);
    } else {
      EXPECT_EQ(m->status, TStatus::sterben);
      // It dies in a dry cell, so there is no liquid to throw up as drops.
      EXPECT_TRUE(drops().empty());
    }
  }
}

TEST_F(Creatures, ASpiderWalksAlongACeilingTurnsWhereItEndsAndFallsWhenItGoes) {
  fill(80, 103, 120, 106, 5);
  MeshMonster* s = put(100, 103, 5, TStatus::Gehen, TRicht::links);
  // Hung up by hand: off the floor and turned by half a circle about x, the pose of a spider
  // walking on a ceiling.
  s->bolaufBoden = 0;
  s->nrotatex = pi;
  const float x = s->x;
  engine->Update();
  EXPECT_LT(s->x, x);
  EXPECT_TRUE(s->bolunterdecke);
  EXPECT_FALSE(s->bolaufBoden);
  int i = 0;
  while (s->richt == TRicht::links && i++ < 1000) engine->Update();
  EXPECT_EQ(s->richt, TRicht::rechts);  // the ceiling ends; the player is not to its right
  EXPECT_NEAR(s->x, 80, 0.6f);
  EXPECT_FALSE(s->bolaufBoden);
  // Takes away the ceiling over the spider and around it, so that it has nothing left to hold.
  fill(75, 103, 90, 106, 0);
  engine->Update();
  // bolaufBoden comes on in the very update in which the fall begins, so it must not be read as
  // touching the floor; it only says that the spider no longer hangs.
  EXPECT_TRUE(s->bolaufBoden);
  EXPECT_EQ(s->status, TStatus::fallen);
}

// With chance events off the walker turns round at the wall. With a roll of 0 and the player
// beyond the wall it jumps and keeps its way.
TEST_F(Creatures, AtAWallAWalkerTurnsOrJumps) {
  struct Case {
    int32_t roll;
    float px;
    TStatus status;
    TRicht richt;
  } cases[] = {{9999, 110, TStatus::Gehen, TRicht::rechts},
               {0, 90, TStatus::springen, TRicht::links}};
  for (const Case& c : cases) {
    SetUp();
    p->x = c.px;
    // A wall one cell high, directly in front of the creature.
    fill(99, 100, 99, 100, 1);
    MeshMonster* m = put(100, 100, 2, TStatus::Gehen, TRicht::links);
    airoll = c.roll;
    engine->Update();
    EXPECT_EQ(m->status, c.status) << c.roll;
    EXPECT_EQ(m->richt, c.richt) << c.roll;
  }
}

TEST_F(Creatures, AnNpcTurnsAtALedge) {
  fill(60, 99, 96, 99, 0);  // the floor ends left of column 97
  p->x = 130;
  MeshMonster* m = put(100, 100, 31, TStatus::Gehen, TRicht::links);
  float least = m->x;
  bool turned = false;
  for (int i = 0; i < 200; ++i) {
    // Sends the NPC on again whenever it stops, so it keeps trying the ledge for the whole 4 s
    // instead of resting out the test.
    m->status = m->status == TStatus::Stehen ? TStatus::Gehen : m->status;
    engine->Update();
    least = std::min(least, m->x);
    turned = turned || m->richt == TRicht::rechts;
  }
  EXPECT_TRUE(turned);
  // The last floor column is 97. The leftmost point is kept over all updates, because a short step
  // over the edge would not show in the final position; the unchanged row rules out a fall.
  EXPECT_GT(least, 96);
  EXPECT_EQ(m->y, 100);
}

TEST_F(Creatures, TheRollGoesOnUntilAWallThenEnds) {
  p->x = 130;
  MeshMonster* m = put(100, 100, 50, TStatus::rollen, TRicht::links);
  m->bolDefend = 0;
  engine->Update();
  // One update of rolling: 3.2 columns a second to the left, and 12 radians a second of spin.
  EXPECT_NEAR(m->x, 100 - 3.2f * 0.02f, 1e-4);
  EXPECT_NEAR(m->nrotatez, 12 * 0.02f, 1e-4);
  // Two cells high, and put up only after the free step has been measured.
  fill(96, 100, 96, 101, 1);
  int i = 0;
  while (m->status == TStatus::rollen && i++ < 200) engine->Update();
  EXPECT_NE(m->status, TStatus::rollen);
  EXPECT_GT(m->x, 97);
  EXPECT_EQ(m->richt, TRicht::rechts);  // it faces the player again
}

TEST_F(Creatures, AnNpcNearThePlayerOffersTalk) {
  struct Case {
    float x;
    float quest;
    bool talk;
  } cases[] = {{102, 0, true}, {104, 0, false}, {102, 1, false}};
  for (const Case& c : cases) {
    SetUp();
    // The prompt is read from entry 92 of the text table, so the test supplies its own wording to
    // compare with.
    screentexts[92] = "Click to talk";
    quest_timer = c.quest;
    put(c.x, 100, 33);
    msg_line1.clear();
    talk_npc = 0;
    // The prompt is the creature's; read it before the player's own update clears it.
    engine->group_item(0)->Update();
    EXPECT_EQ(msg_line1 == "Click to talk", c.talk) << c.x;
    // Two columns away is near enough and four is not. A running quest_timer holds back both the
    // prompt and talk_npc, which otherwise takes the NPC's kind.
    EXPECT_EQ(talk_npc, c.talk ? 33 : 0) << c.x;
  }
}

TEST_F(Creatures, TheCountFollowsLeavingDyingAndRemoval) {
  // Four creatures are placed but only three count, because kind 31 is an NPC.
  MeshMonster* far = put(221, 100, 0);
  MeshMonster* dying = put(110, 100, 2);
  put(90, 100, 2);
  put(95, 100, 31);
  EXPECT_EQ(monster_count, 3);
  dying->Hit(1000);
  engine->Update();  // the far one leaves
  EXPECT_FALSE(alive(far));
  // The creature hit for 1000 is still counted while it dies; only the far one has gone, so 3
  // becomes 2.
  EXPECT_EQ(monster_count, 2);
  // Up to 5 s for the dying to finish. The count drops when the body is removed, not when the hit
  // lands.
  for (int i = 0; i < 250 && alive(dying); ++i) engine->Update();
  EXPECT_FALSE(alive(dying));
  EXPECT_EQ(monster_count, 1);
  // Leaving twice counts once; an NPC never raised the count.
  MeshMonster* npc = dynamic_cast<MeshMonster*>(engine->group_item(engine->group_count() - 1));
  // The list order has changed with the removals, so the NPC is looked up by nart instead of by a
  // fixed place.
  for (int32_t i = 0; i < engine->group_count(); ++i)
    if (auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i)); m && m->nart == nart_npc) npc = m;
  ASSERT_NE(npc, nullptr);
  monster_leave(*npc);
  monster_leave(*npc);
  EXPECT_EQ(monster_count, 1);
  // Without a player every creature far from the camera leaves.
  reset_actors();
  reset_monsters();
  // The camera at the origin takes over as the point from which distance is measured, and column
  // 200 is beyond 120 from there. The NPC leaves too, though it would stay if there were a player.
  game_camera = {0, 0, 0};
  put(200, 100, 2);
  put(200, 100, 31);
  EXPECT_EQ(monster_count, 1);
  engine->Update();
  EXPECT_EQ(creature_count(), 0);
  EXPECT_EQ(monster_count, 0);
}

// ---- crowd queries ----

TEST_F(Creatures, CheckAddMonsterScoresTheCrowd) {
  // Two limits apply together: fewer than two monsters within 3 and fewer than five within 6. The
  // rows sit on both sides of each limit, and no update runs, so the distances stay exact.
  struct Case {
    const char* name;
    std::vector<float> dx;  // monsters this far right of the candidate
    bool dead, npc;
    uint8_t wall;
    bool want;
  } cases[] = {
      {"one within 3, one within 6", {2, 5}, false, false, 0, true},
      {"two within 3", {2, 1}, false, false, 0, false},
      {"four within 6", {4, 4.5f, 5, 5.5f}, false, false, 0, true},
      {"five within 6", {4, 4.5f, 5, 5.5f, 4}, false, false, 0, false},
      {"the dead count", {2, 1}, true, false, 0, false},
      {"NPCs do not", {2, 1}, false, true, 0, true},
      {"back wall 45", {}, false, false, 45, false},
      {"back wall 50 is left to creation", {}, false, false, 50, true},
  };
  for (const Case& c : cases) {
    SetUp();
    for (float d : c.dx) {
      MeshMonster* m = put(100 + d, 100, c.npc ? 31 : 2);
      // A corpse still takes up its place in the crowd until it is removed.
      if (c.dead) m->status = TStatus::sterben, m->Die();
    }
    if (c.wall) back(100, 100, 100, 100, c.wall);
    EXPECT_EQ(check_addmonster(100, 100), c.want) << c.name;
  }
  SetUp();
  // The spot is empty after SetUp, so the refusal comes from the tutorial alone.
  tutorial = true;
  EXPECT_FALSE(check_addmonster(100, 100));
}

// The second creature is an NPC, so overlap is judged across kinds. Half a column apart counts as
// the same spot, a whole column does not.
TEST_F(Creatures, CheckMonsterOverlapWantsTheSameSpotStatusAndWay) {
  struct Case {
    const char* name;
    float dx;
    TStatus s;
    TRicht r;
    bool want;
  } cases[] = {{"same", 0.5f, TStatus::Gehen, TRicht::links, true},
               {"other way", 0.5f, TStatus::Gehen, TRicht::rechts, false},
               {"other status", 0.5f, TStatus::Stehen, TRicht::links, false},
               {"running", 0.5f, TStatus::rennen, TRicht::links, false},
               {"a cell apart", 1.0f, TStatus::Gehen, TRicht::links, false}};
  for (const Case& c : cases) {
    SetUp();
    MeshMonster* a = put(100, 100, 2, TStatus::Gehen, TRicht::links);
    MeshMonster* b = put(100 + c.dx, 100, 31, c.s, c.r);
    // Makes both run, so that their statuses match and the refusal is due to running itself.
    if (c.s == TStatus::rennen) a->status = TStatus::rennen;
    EXPECT_EQ(check_Monster_Overlap(a), c.want) << c.name;
    (void)b;
  }
  EXPECT_FALSE(check_Monster_Overlap(nullptr));
}

TEST_F(Creatures, FindNearestMonsterBySideAndDistanceToThePlayer) {
  // The search compares the stored ndist and not the positions. No update runs here, so each
  // distance stays as written and may differ from what the columns would give.
  auto add = [&](float x, float dist, uint8_t kind = 2) {
    MeshMonster* m = put(x, 100, kind);
    m->ndist = dist;
    return m;
  };
  EXPECT_EQ(find_nearestmonster(TRicht::keine, 100, 100), nullptr);
  // The search starts with a best of 100 and wants something smaller, so a creature at exactly 100
  // is never found.
  add(90, 100);  // not below the starting best
  EXPECT_EQ(find_nearestmonster(TRicht::keine, 100, 100), nullptr);
  MeshMonster* right = add(104, 4);
  add(103, 3, 31);  // an NPC
  MeshMonster* left = add(97, 5);
  EXPECT_EQ(find_nearestmonster(TRicht::links, 100, 100), left);
  // The NPC at distance 3 is nearer but is passed over, which leaves the monster at 4.
  EXPECT_EQ(find_nearestmonster(TRicht::rechts, 100, 100), right);
  EXPECT_EQ(find_nearestmonster(TRicht::links, 97, 100), nullptr);  // at x is not left of it
  // Any direction other than left or right drops the side test, so 4 on the right beats 5 on the
  // left.
  EXPECT_EQ(find_nearestmonster(TRicht::oben, 100, 100), right);
  // The list runs newest first: the first one below 1.5 ends the search.
  MeshMonster* near = add(101, 1.4f);
  MeshMonster* nearer = add(102, 1.0f);
  (void)near;
  EXPECT_EQ(find_nearestmonster(TRicht::keine, 100, 100), nearer);
  add(99, 1.2f);
  // The newest creature, at 1.2, is met first and ends the search, although one at 1.0 is further
  // down the list. The result below 1.5 is thus a near one, not always the nearest.
  EXPECT_NE(find_nearestmonster(TRicht::keine, 100, 100), nearer);
}

// Up to 15 columns or 7 rows are within reach, but not both at once: (15, 7) is refused, so the
// area is not a plain rectangle.
TEST_F(Creatures, ReachByDistanceFromThePlayer) {
  struct Case {
    int32_t dx, dy;
    bool want;
  } cases[] = {{15, 0, true}, {-15, 0, true}, {16, 0, false}, {0, 7, true},
               {0, -7, true}, {0, 8, false},  {3, 1, true},   {15, 7, false}};
  for (const Case& c : cases)
    EXPECT_EQ(monster_can_reach_player(100 + c.dx, 100 + c.dy, 2), c.want) << c.dx << "," << c.dy;
  player = nullptr;
  EXPECT_FALSE(monster_can_reach_player(100, 100, 2));
}

// The flag chooses between facing the player and facing away from him. A left facing also sets the
// turn target to a quarter circle.
TEST_F(Creatures, FacePlayer) {
  MeshMonster* m = put(100, 100, 2);
  p->x = 110;
  face_player(m, true);
  EXPECT_EQ(m->richt, TRicht::rechts);
  face_player(m, false);
  EXPECT_EQ(m->richt, TRicht::links);
  EXPECT_FLOAT_EQ(m->nrotateto, pi / 2);
  p->x = 90;
  face_player(m, true);
  EXPECT_EQ(m->richt, TRicht::links);
  // Null is accepted and ignored; returning at all is the check.
  face_player(nullptr, true);
}

}  // namespace
}  // namespace vdx::testing
