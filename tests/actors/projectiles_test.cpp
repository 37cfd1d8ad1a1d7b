// Projectiles: their flight through the grid, a creature's shot on the player, the staff's
// fireball on a creature.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actors/combat.h"
#include "actors/player_needs.h"
#include "actors/projectiles.h"
#include "actors/spells.h"
#include "support/box_meshes.h"
#include "monster_fixture.h"
#include "shell/asset_tables.h"
#include "story/history.h"
#include "world/gameview.h"

namespace vdx::testing {
namespace {

// Spawns projectiles with add_bullet or add_FireBall, steps the world with engine->Update() and
// checks position, lifetime and damage. A new projectile is found again by scanning the engine's
// group. Hits show up in probe::player_hits for the player, in nenergy and status for a creature,
// and in m_Dead for the projectile. The projectile meshes are globals shared by the cases, so a
// case that needs one sets it before the shot and clears it at its end.
constexpr float pi = 3.14159265358979f;

class Shots : public Monsters {
 protected:
  // The projectile add_bullet just made.
  static MeshBullet* fire(float x, float y, int32_t typ, TRicht r, float yplus = 0) {
    // The scan takes the first projectile in the group, so the result is sure to be the new one
    // only while no other is alive. The group keeps ownership: the pointer is good only until the
    // projectile is dropped.
    add_bullet(x, y, typ, r, yplus);
    for (int32_t i = 0; engine && i < engine->group_count(); ++i)
      if (auto* b = dynamic_cast<MeshBullet*>(engine->group_item(i))) return b;
    return nullptr;
  }
  static int32_t shots() {
    int32_t n = 0;
    for (int32_t i = 0; engine && i < engine->group_count(); ++i)
      if (dynamic_cast<MeshBullet*>(engine->group_item(i))) ++n;
    return n;
  }
};

TEST_F(Shots, FlightByDirectionKindAndDrift) {
  struct Case {
    const char* what;
    int32_t typ;
    TRicht r;
    // The drift is stored doubled in nyplus, and each update then rises by nyplus times the flight
    // speed over 8. For a fireball with yplus 1 that is 2 * 0.3 / 8 = 0.075.
    float yplus;
    float dx, dy;  // per update
    float yaw;
  } cases[] = {
      {"a fireball to the right", 0, TRicht::rechts, 0, 0.3f, 0, pi},
      {"a fireball to the left", 0, TRicht::links, 0, -0.3f, 0, 0},
      {"a shot to the right", 1, TRicht::rechts, 0, 0.25f, 0, pi},
      {"oben flies down", 1, TRicht::oben, 0, 0, -0.25f, pi},
      {"unten rises", 1, TRicht::unten, 0, 0, 0.25f, pi},
      {"drifting up", 0, TRicht::rechts, 1, 0.3f, 2 * 0.05f * 6 / 8, pi},
      {"drifting down", 1, TRicht::links, -0.5f, -0.25f, -1 * 0.05f * 5 / 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh world on top of the one the framework set up, so SetUp and TearDown
    // must both bear being run again without their partner in between.
    SetUp();
    MeshBullet* b = fire(115, 120, c.typ, c.r, c.yplus);
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->nrotatey, c.yaw);
    EXPECT_FLOAT_EQ(b->nyplus, 2 * c.yplus);
    EXPECT_FLOAT_EQ(b->nscx, 0.05f);
    for (int i = 1; i <= 4; ++i) {
      engine->Update();
      // This must come before b is read, since an ended projectile leaves the group and b would
      // dangle.
      ASSERT_EQ(shots(), 1) << "update " << i;
      EXPECT_NEAR(b->x, 115 + i * c.dx, 1e-4) << "update " << i;
      EXPECT_NEAR(b->y, 120 + i * c.dy, 1e-4) << "update " << i;
    }
    TearDown();
  }
}

TEST_F(Shots, WhereAProjectileEnds) {
  struct Case {
    const char* what;
    float x, y;
    TRicht r;
    bool with_player;
    // The checks look at the place before the move. From 199.5 a fireball goes to 199.8 and then
    // 200.1, which is over 100 from the player at 100, but only the third update ends it, so 2 is
    // expected.
    int updates_alive;  // it is gone in the update after these
  } cases[] = {
      // The probe looks at nearest(x + 0.3): from 119.4 it sees the wall at 120.
      {"a wall", 119.1f, 110, TRicht::rechts, true, 1},
      {"the floor below", 110, 100.2f, TRicht::oben, true, 2},
      {"beyond 100 from the player", 100 + 101, 100, TRicht::rechts, true, 0},
      {"within 100 it flies until beyond", 100 + 99.5f, 100.5f, TRicht::rechts, true, 2},
      {"beyond 30 from the camera", 131, 110, TRicht::rechts, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    fill(120, 105, 120, 115, 5);
    // Without a player the distance is measured from the camera instead: 131 lies 31 from its x of
    // 100.
    if (!c.with_player) {
      engine->Remove(p);
      player = nullptr;
      game_camera = {100, 110, -10};
    }
    fire(c.x, c.y, 0, c.r);
    // The update runs before the count, so alive holds the updates survived. The cap of 5 turns a
    // projectile that does not end into a failed check, not an endless loop.
    int alive = 0;
    while (alive < 5 && (engine->Update(), shots() == 1)) ++alive;
    EXPECT_EQ(alive, std::min(c.updates_alive, 5));
    fill(120, 105, 120, 115, 0);
    game_camera = {};
    TearDown();
  }
}

TEST_F(Shots, AFallingProjectileSinksOutOfSight) {
  MeshBullet* b = fire(110, 110, 1, TRicht::keine);
  // n also counts the update that removes it: 100 steps of 0.05 reach -5 and one more goes below.
  // The tolerance of 1 absorbs float rounding.
  int n = 0;
  while (shots() == 1 && n < 1000) {
    engine->Update();
    ++n;
  }
  EXPECT_NEAR(n, 101, 1) << "z falls 0.05 an update until below -5";
  (void)b;
}

TEST_F(Shots, ACreaturesShotHurtsThePlayerOnceAndFliesOn) {
  p->Mesh = figure_mesh();
  bullet_meshes[1] = ball_mesh();
  MeshBullet* b = fire(p->x - 1.2f, p->y + 1, 1, TRicht::rechts);
  ASSERT_EQ(b->Mesh, ball_mesh());
  // Twelve updates of 0.25 carry it 3 units, from 1.2 before the player to 1.8 past him. It
  // overlaps him for several updates, yet a single hit may be recorded.
  for (int i = 0; i < 12; ++i) engine->Update();
  EXPECT_EQ(probe::player_hits.size(), 1u);
  if (!probe::player_hits.empty()) {
    EXPECT_EQ(probe::player_hits[0], 1);
  }
  EXPECT_EQ(dayhistory[1][day_hit_by_monsters], 1);
  EXPECT_EQ(shots(), 1);
  EXPECT_GT(b->x, p->x + 1) << "through him and on";
  bullet_meshes[1] = nullptr;
}

TEST_F(Shots, TheStaffsFireballNeverHurtsThePlayer) {
  p->Mesh = figure_mesh();
  bullet_meshes[0] = ball_mesh();
  fire(p->x - 1.2f, p->y + 1, 0, TRicht::rechts);
  // Eight updates of 0.3 make 2.4, enough to cross him from 1.2 on one side to 1.2 on the other.
  for (int i = 0; i < 8; ++i) engine->Update();
  EXPECT_TRUE(probe::player_hits.empty());
  bullet_meshes[0] = nullptr;
}

TEST_F(Shots, AFireballKillsACreatureItReaches) {
  bullet_meshes[0] = ball_mesh();
  playerdata.magic = 4;
  MeshMonster* m = make(106, 100, 2);
  ASSERT_NE(m, nullptr);
  m->Mesh = figure_mesh();
  m->nenergy = 4;  // one fireball of Magic + 1
  m->nscx = m->nscy = m->nscz = 0.125f;
  for (int shot = 0; shot < 1; ++shot) {
    p->x = 100, p->y = 100, p->richt = TRicht::rechts;
    p->nMana = 5;
    p->nmousey = 1;  // level with his chest
    spell_cooldown = 0;
    add_FireBall();
    EXPECT_FLOAT_EQ(p->nMana, 4.5f);
    EXPECT_FLOAT_EQ(spell_cooldown, 1);
    MeshBullet* b = nullptr;
    for (int32_t i = 0; i < engine->group_count(); ++i)
      if ((b = dynamic_cast<MeshBullet*>(engine->group_item(i)))) break;
    ASSERT_NE(b, nullptr);
    EXPECT_FLOAT_EQ(b->x, 101.75f);
    EXPECT_FLOAT_EQ(b->y, 101);
    EXPECT_EQ(b->ntyp, 0);
    // The gap from 101.75 to 106 takes about 15 updates at 0.3, so 40 leave room, and the cap ends
    // the loop if the fireball misses.
    for (int i = 0; i < 40 && shots() > 0; ++i) engine->Update();
    EXPECT_EQ(shots(), 0) << "it ends in the creature";
  }
  EXPECT_LE(m->nenergy, 0);
  EXPECT_EQ(m->status, TStatus::sterben);
  bullet_meshes[0] = nullptr;
}

TEST_F(Shots, CheckBulletsWantsAFireballTouchingACreature) {
  bullet_meshes[0] = bullet_meshes[1] = ball_mesh();
  MeshMonster* m = make(110, 100, 2);
  ASSERT_NE(m, nullptr);
  m->Mesh = figure_mesh();
  m->nscx = m->nscy = m->nscz = 0.125f;
  struct Case {
    const char* what;
    int32_t typ;
    float dx, dy;
    bool hit;
  } cases[] = {
      {"a fireball at its chest", 0, 0.3f, 1, true},
      {"a fireball touching its side", 0, 0.55f, 1, true},
      {"a fireball beside it", 0, 0.65f, 1, false},
      {"a fireball above its head", 0, 0, 2.3f, false},
      {"a creature's shot", 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // No update runs here, so the projectile stays exactly where it is put and b can still be read
    // after a hit marks it dead. Removing it by hand keeps it out of the next case.
    MeshBullet* b = fire(m->x + c.dx, m->y + c.dy, c.typ, TRicht::keine);
    EXPECT_EQ(CheckBullets(m), c.hit);
    EXPECT_EQ(b->m_Dead, c.hit) << "a fireball ends where it hits";
    engine->Remove(b);
  }
  EXPECT_FALSE(CheckBullets(nullptr));
  bullet_meshes[0] = bullet_meshes[1] = nullptr;
}

}  // namespace
}  // namespace vdx::testing
