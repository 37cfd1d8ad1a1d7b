// A creature's animation: its range by kind and status, the advance, and what happens when an
// animation runs out (shots, summons, death, the next status).
#include <gtest/gtest.h>

#include "actors/projectiles.h"
#include "fight_fixture.h"

namespace vdx::testing {
namespace {

// A seed whose first draw below n is v.
uint32_t seed_for(int32_t n, int32_t v) {
  // Each candidate is tried on a copy, because random_next advances the seed it is given. The
  // value v has to lie from 0 to n - 1; with any other the loop would find no seed to return.
  for (uint32_t s = 1;; ++s) {
    uint32_t t = s;
    if (random_next(t, n) == v) return s;
  }
}

// The position counts in tenths of a frame: a range starting at 40 starts at 400. The strike back,
// entschlagen, runs from the end of its range instead, at 1600 for 152 to 160. The range can also
// depend on the weapon, as for kind 0 striking with and without one, and on bolfliegt, as for kind
// 7 walking.
TEST_F(Fight, TheAnimationRangeFollowsKindAndStatus) {
  using enum TStatus;
  struct Case {
    int32_t kind;
    TStatus status;
    int32_t weapon;
    uint8_t flies;
    int32_t start, end;
    float pos;
  } cases[] = {
      {1, sterben, -1, 0, 10, 30, 100},        {1, Gehen, -1, 0, 0, 9, 0},
      {5, Stehen, -1, 0, 0, 0, 0},             {5, rennen, -1, 0, 0, 12, 0},
      {2, schmerz, -1, 0, 25, 81, 250},        {31, entschlagen, 2032, 0, 152, 160, 1600},
      {31, zurueckgehen, 2032, 0, 0, 0, 0},    {31, Gehen, 2032, 0, 40, 60, 400},
      {100, trinken, -1, 0, 400, 420, 4000},   {9, Stehen, -1, 0, 0, 20, 0},
      {9, springen, -1, 0, 30, 62, 300},       {0, schlagen, -1, 0, 270, 290, 2700},
      {0, schlagen, 3, 0, 290, 335, 2900},     {8, ducken, -1, 0, 40, 41, 400},
      {3, Gehen, -1, 0, 40, 120, 400},         {7, Gehen, -1, 1, 70, 140, 700},
      {7, sterben, -1, 0, 140, 190, 1400},     {4, fliegen, -1, 0, 70, 140, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << int(c.status));
    MeshMonster* m = creature(110, 100, c.kind);
    m->nWeapon = c.weapon;
    m->bolfliegt = c.flies;
    // Clears the range the creature got when it was made, so that what is found below was set by
    // the call under test.
    m->nanimstart = 0, m->nanimend = 0;
    m->status = c.status;
    set_monsteranim(m, true);
    if (c.kind == 31 && c.status == zurueckgehen) {
      // Missing from the humanoid row: the range it had, played backwards from its end.
      EXPECT_EQ(m->nanimstart, 0);
      EXPECT_EQ(m->nanimend, 0);
    } else {
      EXPECT_EQ(m->nanimstart, c.start);
      EXPECT_EQ(m->nanimend, c.end);
    }
    EXPECT_FLOAT_EQ(m->nanimpos, c.pos);
    m->Die();
  }
  // A status missing from a row keeps the range it had.
  MeshMonster* t = creature(110, 100, 9, TStatus::Gehen);
  t->status = TStatus::schmerz;
  // The toad's row has nothing for schmerz, so the 30 to 62 of its walk stay in place.
  set_monsteranim(t, true);
  EXPECT_EQ(t->nanimstart, 30);
  EXPECT_EQ(t->nanimend, 62);
}

// Each row puts the position half a frame past the end and asks for the next status. Where the
// animation starts over, the position goes to the start of the new status's range. Hovering keeps
// both its status and its position.
TEST_F(Fight, CheckMonsteranimPicksTheNextStatus) {
  using enum TStatus;
  struct Case {
    int32_t kind;
    TStatus from, to;
    bool loops;
  } cases[] = {
      {31, losschlagen, schlagen, true}, {31, stechenhoch, Stehen, true},
      {31, stechenseite, Stehen, true},  {31, entducken, Stehen, true},
      {9, Gehen, fallen, true},          {31, schweben, schweben, false},
      {2, Gehen, Gehen, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << int(c.from));
    MeshMonster* m = creature(110, 100, c.kind, c.from);
    // Given a value other than 0, so that the reset at the end of entducken can be seen.
    m->nrotateyhead = 1;
    m->nanimpos = float(m->nanimend) * 10 + 5;
    const float was = m->nanimpos;
    check_monsteranim(m);
    EXPECT_EQ(m->status, c.to);
    EXPECT_FLOAT_EQ(m->nanimpos, c.loops ? float(m->nanimstart) * 10 : was);
    if (c.from == entducken) {
      EXPECT_FLOAT_EQ(m->nrotateyhead, 0);
    }
    m->Die();
  }
  // Two statuses may follow a jump strike, so either is accepted. The position is left alone here:
  // the call itself means that the animation has ended.
  MeshMonster* j = creature(110, 100, 31, sprungschlagen);
  check_monsteranim(j);
  EXPECT_TRUE(j->status == ducken || j->status == rollen);
}

TEST_F(Fight, BeyondFortyACreatureIsFrozen) {
  MeshMonster* m = creature(141, 100, 2, TStatus::Gehen);
  // Written by hand, as only Render runs here and it goes by the stored distance. At 41 neither
  // the animation nor the immune time moves; at 39 both do, with the creature still in the same
  // place.
  m->ndist = 41;
  m->nhittime = 0.5f;
  const float pos = m->nanimpos;
  m->Render(0);
  EXPECT_FLOAT_EQ(m->nanimpos, pos);
  EXPECT_FLOAT_EQ(m->nhittime, 0.5f);
  m->ndist = 39;
  m->Render(0);
  EXPECT_GT(m->nanimpos, pos);
  EXPECT_FLOAT_EQ(m->nhittime, 0.5f - float(frametime));
}

TEST_F(Fight, BackwardStrikesEndInStandingOrGuard) {
  struct Case {
    TStatus status, after;
  } cases[] = {{TStatus::entschlagen, TStatus::Stehen}, {TStatus::zurueckgehen, TStatus::verteidigen}};
  for (const Case& c : cases) {
    // zurueckgehen has no range of its own for this kind and keeps the one before it. Starting
    // from schlagen gives both rows an end of 160, so both begin at 1600 and play backwards.
    MeshMonster* m = creature(110, 100, 31, TStatus::schlagen);  // the strike's range
    m->status = c.status;
    set_monsteranim(m, true);
    ASSERT_FLOAT_EQ(m->nanimpos, 1600);
    m->richt = TRicht::links;
    const float x = m->x;
    // The count ends the loop if the status never changes, and afterwards shows that the strike
    // took more than one step.
    int n = 0;
    while (m->status == c.status && n < 100) m->animate(0.02f), ++n;
    EXPECT_EQ(m->status, c.after);
    EXPECT_GT(m->x, x);  // stepping back from a left-facing strike
    EXPECT_GT(n, 1);
    m->Die();
  }
}

TEST_F(Fight, TheDyingAnimationMarksTheBodyAndCountsItOnce) {
  MeshMonster* m = creature(110, 100, 2, TStatus::sterben);
  // Marks the creature as one of the three in monster_count, so its death has to take exactly one
  // off.
  m->bolcounted = 1;
  monster_count = 3;
  int n = 0;
  while (!m->m_Dead && n < 500) m->animate(0.02f), ++n;
  EXPECT_TRUE(m->m_Dead);
  EXPECT_EQ(monster_count, 2);
  // A dead body can be animated again before the engine frees it, and that must not lower the
  // count a second time.
  m->animate(0.02f);
  m->animate(0.02f);
  EXPECT_EQ(monster_count, 2);
}

// Firing ends with a shot, or for the summoners with kind-52 creatures three and four cells
// ahead where there is room.
TEST_F(Fight, TheEndOfFiringShootsOrSummons) {
  // What kind 51 does is decided by a draw from three: 0 summons, and the seed for 1 gives a shot.
  // Kind 10 gets the same seed as a shooting fighter.
  struct Case {
    const char* name;
    int32_t kind;
    bool summons, blocked;
    int32_t bullets, summoned;
  } cases[] = {
      {"shot", 10, false, false, 1, 0},
      {"fighter shoots", 51, false, false, 1, 0},
      {"summons", 51, true, false, 0, 2},
      {"one spot blocked", 51, true, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    p->x = 130;
    MeshMonster* m = creature(100, 100, c.kind, TStatus::feuern);
    face(*m, TRicht::rechts);
    if (c.blocked) fill(102, 101, 102, 101, 65);  // magma beside the nearer spot
    // Just short of the end, so that the single step below crosses it.
    m->nanimpos = float(m->nanimend) * 10 - 0.01f;
    // Set only now, after the creature has been made, so that the draw for summoning is the first
    // one taken from this seed.
    randseed = seed_for(3, c.summons ? 0 : 1);
    const int32_t before = creature_count();
    m->animate(0.02f);
    EXPECT_EQ(probe::bullets, c.bullets);
    EXPECT_EQ(creature_count() - before, c.summoned);
    std::vector<float> xs;
    // Collects where the summoned creatures stand and leaves out the one that fired. The order in
    // the group does not matter, as two places are sorted before they are compared.
    for (int32_t i = 0; i < engine->group_count(); ++i)
      if (auto* s = dynamic_cast<MeshMonster*>(engine->group_item(i)); s && s != m) xs.push_back(s->x);
    if (c.summoned == 2) {
      std::sort(xs.begin(), xs.end());
      EXPECT_EQ(xs, (std::vector<float>{103, 104}));
    } else if (c.summoned == 1) {
      // The magma blocks only the nearer place at 103; the one at 104 is still filled.
      EXPECT_EQ(xs, std::vector<float>{104});
    }
    EXPECT_EQ(probe::made[probe::glitter], 20 * c.summoned);
    EXPECT_TRUE(m->status == TStatus::Gehen || m->status == TStatus::Stehen);
    fill(102, 101, 102, 101, 0);
  }
}

TEST_F(Fight, ADrinkingCreatureHealsUntilFull) {
  MeshMonster* m = creature(110, 100, 31, TStatus::trinken);
  // A step of 0.1 adds 0.8, so the first gives 9.8. Another would go past the full 10; instead the
  // creature stops drinking and keeps 9.8.
  m->nenergy = 9;
  m->animate(0.1f);
  EXPECT_NEAR(m->nenergy, 9.8f, 1e-4);
  m->animate(0.1f);
  EXPECT_EQ(m->status, TStatus::Stehen);
  EXPECT_NEAR(m->nenergy, 9.8f, 1e-4);
}

}  // namespace
}  // namespace vdx::testing

namespace vdx::testing {
namespace {

// The bar has at most 255 pieces, and the energy is scaled to them: a byte of the maximum would
// give 256 energy no pieces at all.
TEST_F(Fight, TheEnergyBarScalesToAtMost255Pieces) {
  // Up to 255 the energy is shown as it is, 5 of 10. Above that it is scaled: 205 of 410 becomes
  // 205 / 410 * 255 = 127.5, the same half bar as 128 of 256.
  struct Case {
    int32_t max;
    float energy;
    int32_t pieces;
    float filled;
  } cases[] = {{10, 5, 10, 5}, {256, 128, 255, 127.5f}, {410, 205, 255, 127.5f}};
  for (const Case& c : cases) {
    MeshMonster* m = creature(110, 100, 2);
    m->nmaxenergy = c.max;
    m->nenergy = c.energy;
    m->draw();
    EXPECT_EQ(probe::indicator_pieces, c.pieces) << c.max;
    EXPECT_FLOAT_EQ(probe::indicator_filled, c.filled) << c.max;
    m->Die();
  }
  // The counter keeps running over the whole test, so it is compared with its value before the
  // draw.
  const int32_t drawn = probe::indicators;
  MeshMonster* full = creature(110, 100, 2);
  full->draw();
  EXPECT_EQ(probe::indicators, drawn) << "no bar at full energy";
}

}  // namespace
}  // namespace vdx::testing
