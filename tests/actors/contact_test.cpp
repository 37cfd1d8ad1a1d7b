// Contact on box meshes: the two box tests, the player's blow and the creature's strike, body
// contact and its counters, and the point queries of the cursor.
#include <gtest/gtest.h>

#include "fight_fixture.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "story/talk.h"

namespace vdx::testing {
namespace {

class Contact : public Fight {
 protected:
  void SetUp() override {
    Fight::SetUp();
    // A blade reaching forward (+x) at chest height: get_mesh gives it for item 2032.
    static g2::MeshInst* sword = box({0.3f, 0.8f, -0.1f}, {1.5f, 1.2f, 0.1f});
    if (player_meshes[4] != sword) saved_sword_ = player_meshes[4];
    player_meshes[4] = sword;
    itemdata[2032].damage = 4;
    playerdata.fighting = 2;
    p->richt = TRicht::rechts;
    p->nrotatey = p->nrotateto = 0;  // the blade's +x points right
  }
  void TearDown() override {
    player_meshes[4] = saved_sword_;
    playerdata.equipment = {};
    Fight::TearDown();
  }
  // Puts the player into a strike well past its start.
  void striking(TStatus s = TStatus::schlagen) {
    p->status = s;
    set_playeranim(true);
    p->nanimpos = float(p->nanimstart) + 6;
  }
  g2::MeshInst* saved_sword_ = nullptr;
};

TEST_F(Contact, MeshCollisionTouchingFacesTheDepthRuleAndQuickRejects) {
  struct Case {
    const char* name;
    float bx, bz, bscale;
    uint8_t screen;
    bool touch;
  } cases[] = {
      {"faces touch", 101, 0, 1, SCREEN_GAME, true},
      {"a gap", 101.01f, 0, 1, SCREEN_GAME, false},
      {"another depth in game", 100.5f, 2, 1, SCREEN_GAME, true},
      {"another depth elsewhere", 100.5f, 2, 1, SCREEN_GAME + 1, false},
      {"far on x though the boxes meet", 102.6f, 0, 10, SCREEN_GAME, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_state = c.screen;
    MeshMonster* b = creature(c.bx, 100, 2);
    b->z = c.bz;
    b->nscx = b->nscy = b->nscz = c.bscale;
    EXPECT_EQ(MeshCollision(p, b), c.touch);
    b->Die();
  }
  screen_state = SCREEN_GAME;
  EXPECT_FALSE(MeshCollision(p, nullptr));
  EXPECT_EQ(last_logged, "Nil in MeshCollision");
}

TEST_F(Contact, CustomMeshCollisionRejectsByDistanceAndTurnsOnlyAboutY) {
  g2::MeshInst* rod = box({0, 0, -0.1f}, {2, 0.2f, 0.1f});  // two long along x
  g2::MeshInst* post = body_mesh();
  auto at = [](float x, float y, float z, float s = 1, float ry = 0, float rx = 0) {
    return Placement{{x, y, z}, {s, s, s}, {rx, ry, 0}};
  };
  constexpr float quarter = 1.5707964f;
  struct Case {
    const char* name;
    Placement a, b;
    bool touch;
  } cases[] = {
      {"rod reaches the post", at(0, 0, 0), at(1.8f, 0, 0), true},
      {"turned away it does not", at(0, 0, 0, 1, quarter), at(1.8f, 0, 0), false},
      {"a turn about x is ignored", at(0, 0, 0, 1, 0, quarter), at(1.8f, 0, 0), true},
      {"more than 3 apart in x", at(0, 0, 0, 10), at(3.01f, 0, 0), false},
      {"more than 2 apart in y", at(0, 0, 0, 10), at(1, 2.01f, 0), false},
      {"more than 2 apart in z", at(0, 0, 0, 10), at(1, 0, 2.01f), false},
  };
  for (const Case& c : cases) EXPECT_EQ(CustomMeshCollision(rod, post, c.a, c.b), c.touch) << c.name;
  EXPECT_FALSE(CustomMeshCollision(nullptr, post, at(0, 0, 0), at(0, 0, 0)));
}

// He walks into a creature without striking: both are hurt once, and the second touch within
// his immunity counts nothing.
TEST_F(Contact, WalkingIntoACreatureHurtsBothOnceAndCountsWhatTookEffect) {
  MeshMonster* m = creature(100.6f, 100, 2);
  EXPECT_TRUE(check_player(m));
  EXPECT_EQ(probe::player_hits, (std::vector<float>{1, 1}));  // the blow's answer, the body
  EXPECT_FLOAT_EQ(p->nenergy, 9);
  EXPECT_FLOAT_EQ(p->nhitpush, -1);
  EXPECT_FLOAT_EQ(m->nenergy, 9);
  EXPECT_FLOAT_EQ(m->nhitpush, 1);
  EXPECT_EQ(day(day_monsters_hit), 1);
  EXPECT_EQ(day(day_hit_by_monsters), 1);
  EXPECT_DOUBLE_EQ(last_check_time, scene_time);
  for (int i = 0; i < 5; ++i) {
    scene_time += 0.02;
    check_player(m);
  }
  EXPECT_FLOAT_EQ(p->nenergy, 9);
  EXPECT_EQ(day(day_hit_by_monsters), 1);
  EXPECT_EQ(day(day_monsters_hit), 1);
}

TEST_F(Contact, AWeaponBlowHurtsByFightingAndDamageAndAGuardTurnsItBack) {
  playerdata.equipment[eq_weapon].id = 2032;
  struct Case {
    TStatus guard;
    float energy;
    TStatus player_after;
    int32_t counted;
  } cases[] = {{TStatus::Stehen, 10 - 6, TStatus::schlagen, 1},
               {TStatus::verteidigen, 10 - 1.5f, TStatus::entschlagen, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.guard));
    SetUp();
    playerdata.equipment[eq_weapon].id = 2032;
    striking();
    MeshMonster* m = creature(101.4f, 100, 2, c.guard);
    EXPECT_FALSE(check_player(m));  // too far for his body to be touched
    EXPECT_FLOAT_EQ(m->nenergy, c.energy);
    EXPECT_EQ(p->status, c.player_after);
    EXPECT_EQ(day(day_monsters_hit), c.counted);
    EXPECT_TRUE(probe::player_hits.empty());
  }
}

// A creature's strike on a guarding player: with a shield nothing but endurance, without one a
// little; unguarded the full strike.
TEST_F(Contact, ACreaturesStrikeOnTheGuard) {
  struct Case {
    const char* name;
    TStatus guard, strike;
    int32_t shield;
    float energy;
    TStatus creature_after;
    float endurance;
  } cases[] = {
      {"shield", TStatus::verteidigen, TStatus::schlagen, 2100, 10, TStatus::entschlagen, 9},
      {"no shield", TStatus::verteidigen, TStatus::sprungschlagen, 0, 9, TStatus::zurueckgehen, 9},
      {"open", TStatus::Stehen, TStatus::schlagen, 0, 8, TStatus::schlagen, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    playerdata.equipment[eq_shield].id = c.shield;
    p->status = c.guard;
    p->nEndurance = 10;
    MeshMonster* m = creature(99, 100, 31, c.strike);
    m->nWeapon = 2032;
    m->richt = TRicht::rechts;
    m->nrotatey = 0;
    m->nanimpos = float(m->nanimstart) * 10 + 12;  // past the strike point
    last_check_time = scene_time;  // his own blow is not tested now
    EXPECT_TRUE(check_player(m));
    EXPECT_FLOAT_EQ(p->nenergy, c.energy);
    EXPECT_EQ(m->status, c.creature_after);
    EXPECT_FLOAT_EQ(p->nEndurance, c.endurance);
    EXPECT_FLOAT_EQ(p->nhitpush, c.guard == TStatus::verteidigen ? 0.1f : 1);
    EXPECT_EQ(day(day_hit_by_monsters), c.energy < 10 ? 1 : 0);
  }
}

TEST_F(Contact, AnUnarmedStrikeLandsOnlyPastItsPoint) {
  for (float past : {80.f, 95.f}) {
    SetUp();
    MeshMonster* m = creature(99.2f, 100, 2, TStatus::schlagen);
    m->nanimpos = float(m->nanimstart) * 10 + past;
    m->nscx = 2;  // its own scale times half its x scale: 2 x 1 on every axis
    last_check_time = scene_time;
    const bool hit = check_player(m);
    EXPECT_TRUE(hit);  // the body touches either way
    EXPECT_FLOAT_EQ(p->nenergy, past > 90 ? 8 : 9) << past;
  }
}

TEST_F(Contact, PreyNeverHurtsByBodyContact) {
  MeshMonster* m = creature(100.6f, 100, 9);
  m->bolPrey = 1;
  last_check_time = scene_time;
  EXPECT_FALSE(check_player(m));
  EXPECT_TRUE(probe::player_hits.empty());
}

TEST_F(Contact, TheBlowIsTestedForOneCreaturePerInterval) {
  MeshMonster* a = creature(100.6f, 100, 2);
  MeshMonster* b = creature(100.7f, 100, 2);
  check_player(a);
  check_player(b);
  EXPECT_FLOAT_EQ(a->nenergy, 9);
  EXPECT_FLOAT_EQ(b->nenergy, 10);
  struct Case {
    double since;
    int32_t fps;
    bool open;
  } cases[] = {{0.02, 60, false}, {0.03, 60, true}, {0.0001, 80, true},
               {0.09, 0, false},  {0.11, 0, true},  {-1, 60, true}};
  for (const Case& c : cases)
    EXPECT_EQ(blow_throttle_open(scene_time - c.since, c.fps), c.open) << c.since << " " << c.fps;
}

TEST_F(Contact, ThePointQueriesTakeTheFirstInTheListWithinTwo) {
  MeshMonster* near = creature(101, 101, 31);
  near->nart = nart_npc;
  MeshMonster* later = creature(101.9f, 101, 32);  // joins in front of the list
  later->nart = nart_npc;
  MeshMonster* corner = creature(98.5f, 98.5f, 2);  // within 2 on each axis, not in distance
  MeshMonster* dying = creature(99.5f, 100, 2, TStatus::sterben);
  MeshMonster* found = nullptr;
  ASSERT_TRUE(CheckNPC(nullptr, found, 100, 101));
  EXPECT_EQ(found, later);
  EXPECT_EQ(talk_npc, 32);
  found = near;
  EXPECT_FALSE(CheckMonster(nullptr, found, 100, 100));
  EXPECT_EQ(found, near);  // left as it was
  dying->status = TStatus::Stehen;
  ASSERT_TRUE(CheckMonster(nullptr, found, 100, 100));
  EXPECT_EQ(found, dying);
  (void)corner;
}

}  // namespace
}  // namespace vdx::testing
