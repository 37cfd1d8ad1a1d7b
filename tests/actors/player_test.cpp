#include <cmath>
#include <limits>

#include "actors/player_fixture.h"
#include "character/itemdata.h"
#include "shell/sound.h"
#include "support/harness.h"
#include "world/browsers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx::testing {

namespace {

// A one-second silent WAV in every effect slot of a device-less sound system whose clock
// stands still: a started sound keeps playing, and each start is counted.
struct SoundSlots {
  test::TempDir dir;
  SoundSlots() {
    const std::string path = dir.file("tone.wav");
    const uint32_t rate = 8000, n = rate * 2;  // one second of 16-bit mono
    std::string wav = "RIFF";
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xFF); };
    auto u16 = [&](uint16_t v) { wav += char(v & 0xFF); wav += char(v >> 8); };
    u32(36 + n);
    wav += "WAVEfmt ";
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    wav += "data";
    u32(n);
    wav += std::string(n, '\0');
    test::write_file(path, wav);
    soundsystem = std::make_unique<g2::SoundSystem>(g2::SoundSystem::Device::None);
    soundsystem->set_clock([] { return 5.0; });
    for (int i = 0; i < 120; ++i) soundsystem->add_sound(path, g2::SoundType::Sound3D, 0);
    store_sfx_volumes();
  }
  ~SoundSlots() { reset_sound(); }
  static int plays(int32_t n) { return soundsystem->sound(n + SFX_FIRST_SLOT)->play_count(); }
};

}  // namespace
namespace {

// At 50 updates a second (dt 0.02, framefactor 0.05) with no overweight and skills at 0, so
// every step is s = 0.05.

TEST_F(PlayerWorld, WalkingOntoAStairClimbsDiagonally) {
  fill(102, 100, 102, 100, 30);  // a stair rising to the right
  fill(103, 100, 110, 100, 5);
  hold(key_right1, true);
  run(19);  // the first update only turns the standing player into a walker
  EXPECT_EQ(p->status, TStatus::Gehen);
  EXPECT_EQ(p->richt, TRicht::rechts);
  EXPECT_NEAR(p->x, 100.90f, 1e-3);
  EXPECT_FLOAT_EQ(p->y, 100.0f);
  run(10);  // against the stair: s along both axes per update
  EXPECT_NEAR(p->x, 101.40f, 1e-3);
  EXPECT_NEAR(p->y, 100.50f, 1e-3);
  EXPECT_EQ(p->status, TStatus::Gehen);
}

TEST_F(PlayerWorld, ARollCoversItsDistanceAndEndsDucking) {
  for (int ow : {0, 56}) {
    SCOPED_TRACE(ow);
    playerdata.overweight = ow;
    place(100, 100, TStatus::ducken);
    p->nEndurance = 10;
    p->nrotatez = 0;
    hold(key_left1, true);
    run(1);
    hold(key_left1, false);
    EXPECT_EQ(p->status, TStatus::rollen);
    EXPECT_FLOAT_EQ(p->nEndurance, 9);
    EXPECT_FLOAT_EQ(p->x, 100);  // the start of a roll ends the update
    run(25);
    EXPECT_EQ(p->status, TStatus::rollen);
    run(1);  // a full turn: ducking again
    EXPECT_EQ(p->status, TStatus::ducken);
    EXPECT_FLOAT_EQ(p->nrotatez, 0);
    // 26 rolling updates of 3.2 s less s ow / 28.
    EXPECT_NEAR(p->x, 100 - 26 * (3.2f * 0.05f - 0.05f * float(ow) / 28), 1e-3);
    EXPECT_FLOAT_EQ(p->y, 100);
  }
}

TEST_F(PlayerWorld, AJumpIsCutOffByACeiling) {
  fill(90, 104, 110, 104, 5);
  hold(key_up1, true);
  run(1);
  hold(key_up1, false);
  EXPECT_EQ(p->status, TStatus::springen);
  EXPECT_FLOAT_EQ(p->nEndurance, 9);
  run(5);  // 3.5 ff a rise until the head probe meets the ceiling
  EXPECT_NEAR(p->y, 100.875f, 1e-4);
  run(19);
  EXPECT_NEAR(p->y, 100.875f, 1e-4);
  EXPECT_EQ(p->status, TStatus::springen);
  run(1);  // jump time over: 25 updates of ff passed 1.2
  EXPECT_EQ(p->status, TStatus::fallen);
  run(40);
  EXPECT_EQ(p->status, TStatus::Stehen);
  EXPECT_NEAR(p->y, 100, 0.2);  // the ground test takes a row within 0.2 as landed
}

TEST_F(PlayerWorld, ClimbingLastsClimbingPlusOneSecond) {
  fill(101, 100, 101, 130, 1);
  hold(key_right1, true);
  hold(key_up1, true);
  run(1);
  EXPECT_EQ(p->status, TStatus::klettern);
  run(49);
  EXPECT_EQ(p->status, TStatus::klettern);
  EXPECT_NEAR(p->y, 105.0f, 1e-3);  // 2 s per update
  EXPECT_NEAR(flight_gauge, 1.0f, 1e-3);
  // The up key first jumps (1), the grab costs 2 dt, each climbing step 2 dt.
  EXPECT_NEAR(p->nEndurance, 10 - 1 - 0.04f - 50 * 0.04f, 1e-3);
  run(1);
  EXPECT_EQ(p->status, TStatus::fallen);  // fell off at the limit
  EXPECT_FLOAT_EQ(p->nclimbing, -3);
  EXPECT_FLOAT_EQ(flight_gauge, 0);
  hold(key_up1, false);
  run(140);  // no new grip for three seconds
  EXPECT_NE(p->status, TStatus::klettern);
  EXPECT_NEAR(p->y, 100, 0.5);
  run(20);
  EXPECT_EQ(p->status, TStatus::klettern);
}

TEST_F(PlayerWorld, SwimmingRisesToTheSurfaceAndStays) {
  water(90, 100, 110, 110);
  place(100, 105, TStatus::Stehen);
  hold(key_up1, true);
  run(10);
  EXPECT_EQ(p->status, TStatus::schwimmen);
  EXPECT_NEAR(p->y, 106.6f, 1e-3);  // 8 dt per update
  // Nine updates of swimming cost dt / 4 each; every rise 0.75 dt.
  EXPECT_NEAR(p->nEndurance, 10 - 9 * 0.02f / 4 - 10 * 0.75f * 0.02f, 1e-3);
  run(30);
  EXPECT_EQ(p->status, TStatus::schwimmen);
  EXPECT_NEAR(p->y, 109.64f, 1e-3);  // no water above the head any more
}

TEST_F(PlayerWorld, SteppingIntoAndOutOfTheBackground) {
  p->status = TStatus::rausgehen;
  run(19);
  EXPECT_EQ(p->status, TStatus::rausgehen);
  EXPECT_NEAR(p->z, 0.95f, 1e-4);
  run(2);
  EXPECT_EQ(p->status, TStatus::Stehen);
  EXPECT_FLOAT_EQ(p->z, 1);
  run(5);
  EXPECT_FLOAT_EQ(p->z, 1);  // a whole depth stays
  p->status = TStatus::reinkommen;
  run(21);
  EXPECT_EQ(p->status, TStatus::Stehen);
  EXPECT_FLOAT_EQ(p->z, 0);
  p->z = 0.5f;  // between the two: back onto the play plane
  run(1);
  EXPECT_FLOAT_EQ(p->z, 0);
  EXPECT_EQ(p->status, TStatus::Stehen);
}

TEST_F(PlayerWorld, AFallLandsWithItsDamage) {
  for (bool protect : {false, true}) {
    SCOPED_TRACE(protect);
    probe::player_hits.clear();
    buff_timers[6] = protect ? 100.0f : 0.0f;
    place(100, 120.5f, TStatus::Stehen);
    p->nfallspeed = 0;
    run(65);
    EXPECT_EQ(p->status, TStatus::fallen);
    EXPECT_NEAR(p->nfallspeed, 6.5f, 1e-3);
    EXPECT_TRUE(probe::player_hits.empty());
    run(1);
    EXPECT_EQ(p->status, TStatus::Stehen);
    EXPECT_FLOAT_EQ(p->y, 100);
    EXPECT_FLOAT_EQ(p->nfallspeed, 0);
    ASSERT_EQ(probe::player_hits.size(), 1u);
    EXPECT_NEAR(probe::player_hits[0], protect ? 6.5f / 2 - 4 : 6.5f - 4, 1e-3);
  }
  EXPECT_EQ(dayhistory[1][3], 2);
}

// "Sound n unless n' plays" names the slot n': a falling sound is not restarted while its own
// slot still sounds.
TEST_F(PlayerWorld, TheFallingSoundStartsOnceWhileItStillSounds) {
  SoundSlots sounds;
  place(100, 140, TStatus::fallen);
  p->nfallspeed = 3.6f;
  soundsystem->set_listener_position(p->x, p->y, 0);
  run(10);
  EXPECT_EQ(p->status, TStatus::fallen);
  EXPECT_EQ(SoundSlots::plays(55) + SoundSlots::plays(56), 1 + (p->nfallspeed >= 5 ? 1 : 0));
}

// The climb's gauge runs also in the update that reaches the top.
TEST_F(PlayerWorld, ReachingTheTopOfAWallStillSetsTheClimbGauge) {
  fill(101, 100, 101, 101, 1);
  place(100, 100.6f, TStatus::klettern);
  p->richt = TRicht::rechts;
  p->nclimbing = 0.5f;
  hold(key_up1, true);
  run(1);
  EXPECT_EQ(p->status, TStatus::springen);
  EXPECT_NEAR(flight_gauge, p->nclimbing / float(playerdata.climbing + 1), 1e-5);
}

// Both arrow keys with a wall on the right only: he climbs out of the water there.
TEST_F(PlayerWorld, BothArrowKeysClimbOutOfTheWaterOnTheSideWithTheWall) {
  water(90, 100, 110, 110);
  fill(101, 104, 101, 105, 2);  // beside the body, not above the head: no grip to climb
  place(100, 105, TStatus::schwimmen);
  p->nEndurance = 0.8f;  // too tired to jump: only the wall gets him out
  hold(key_up1, true);
  hold(key_left1, true);
  hold(key_right1, true);
  run(1);
  EXPECT_EQ(p->status, TStatus::springen);
}

// A landing whose hit kills him leaves him dead, not standing.
TEST_F(PlayerWorld, AFallThatKillsLeavesHimDead) {
  place(100, 120.5f, TStatus::Stehen);
  p->nenergy = 1;
  p->nfallspeed = 0;
  p->laststatus = TStatus::rennen;
  run(66);
  ASSERT_EQ(probe::player_hits.size(), 1u);
  EXPECT_EQ(p->status, TStatus::sterben);
}

TEST_F(PlayerWorld, AShortFallDoesNotHurt) {
  place(100, 103.5f, TStatus::Stehen);
  run(40);
  EXPECT_EQ(p->status, TStatus::Stehen);
  EXPECT_NEAR(p->y, 100, 0.2);
  EXPECT_TRUE(probe::player_hits.empty());
}

TEST_F(PlayerWorld, TheDyingAnimationEndsTheSceneAtItsEnd) {
  // 200 tenths at 128 a second in steps of 2.56: the position never lands on the end.
  p->status = TStatus::sterben;
  set_playeranim(true);
  ASSERT_FLOAT_EQ(p->nanimpos, 700);
  screen_state = 8;
  for (int i = 0; i < 78; ++i) p->animate(0.02f);
  EXPECT_EQ(screen_state, 8);
  p->animate(0.02f);
  EXPECT_FLOAT_EQ(p->nanimpos, 900);  // the last frame is held
  EXPECT_EQ(screen_state, 10) << "the game-over screen";
  EXPECT_GT(p->ndietime, 1.5f);
  EXPECT_LT(p->z, 0);  // toward the camera
}

TEST_F(PlayerWorld, AnimationTableAndEndings) {
  struct Case {
    TStatus s;
    bool fight;
    int32_t a, e;
    TStatus after;  // status once the animation ran out
  };
  const Case cases[] = {
      {TStatus::Stehen, false, 10, 30, TStatus::Stehen},
      {TStatus::Stehen, true, 100, 140, TStatus::Stehen},
      {TStatus::Gehen, false, 40, 60, TStatus::rennen},
      {TStatus::springen, false, 60, 90, TStatus::Stehen},
      {TStatus::losschlagen, false, 140, 152, TStatus::schlagen},
      {TStatus::schlagen, true, 152, 160, TStatus::Stehen},  // button up
      {TStatus::ducken, false, 230, 235, TStatus::ducken},
      {TStatus::trinken, false, 400, 420, TStatus::Stehen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.s));
    fightmode = c.fight;
    p->status = c.s;
    set_playeranim(true);
    EXPECT_EQ(p->nanimstart, c.a);
    EXPECT_EQ(p->nanimend, c.e);
    EXPECT_FLOAT_EQ(p->nanimpos, 10.0f * float(c.a));
    p->nanimpos = 10.0f * float(c.e);
    check_playeranim();
    EXPECT_EQ(p->status, c.after);
  }
  fightmode = false;
  // A held strike in fight mode repeats.
  fightmode = true;
  p->status = TStatus::schlagen;
  p->isLeftClicked = 1;
  set_playeranim(true);
  p->nanimpos = 1600;
  check_playeranim();
  EXPECT_EQ(p->status, TStatus::schlagen);
  EXPECT_FLOAT_EQ(p->nanimpos, 1520);
  fightmode = false;
}

TEST_F(PlayerWorld, TurningFromTheCameraToTheLeftGoesTheShortWay) {
  p->status = TStatus::keiner;
  p->nrotatey = std::numbers::pi_v<float>;
  p->nrotateto = -std::numbers::pi_v<float> / 2;
  p->animate(0.02f);
  EXPECT_GT(p->nrotatey, std::numbers::pi_v<float>);  // through 3/2 pi, not through 0
  for (int i = 0; i < 10; ++i) p->animate(0.02f);
  EXPECT_FLOAT_EQ(p->nrotatey, -std::numbers::pi_v<float> / 2);
}

// ---- creation and placing

class InitPlayer : public PlayerWorld {
 protected:
  void SetUp() override {
    PlayerWorld::SetUp();
    reset_actors();
    init_itemdata();
    next_screen = SCREEN_GAME;
    world_loaded = false;
    saved_ = levelheight[7500];
    for (int32_t y = 0; y < LEVEL_ROWS; ++y) levelmap[cell_index(7500, y)] = 0;
    levelmap[cell_index(7500, 1500)] = 5;
    respawn_x = respawn_y = respawn_z = 0;
  }
  void TearDown() override {
    levelmap[cell_index(7500, 1500)] = 0;
    levelheight[7500] = saved_;
    PlayerWorld::TearDown();
  }
  int32_t saved_ = 0;
};

TEST_F(InitPlayer, ANewPlayerDropsOntoTheGroundAndKeepsItAsRespawnPoint) {
  new_character = true;
  levelheight[7500] = 1510;
  init_Player();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->x, 7500);
  EXPECT_FLOAT_EQ(player->y, 1501);
  EXPECT_EQ(player->status, TStatus::ducken);
  EXPECT_FLOAT_EQ(player->nrotatey, std::numbers::pi_v<float> / 2);
  EXPECT_FLOAT_EQ(player->nenergy, 10);
  EXPECT_FLOAT_EQ(player->noxygen, 4);
  EXPECT_FLOAT_EQ(respawn_x, 7500);
  EXPECT_FLOAT_EQ(respawn_y, 1501);
}

TEST_F(InitPlayer, PositionsOutsideTheWorldAreBroughtBack) {
  new_character = true;
  levelheight[7500] = LEVEL_NONE;  // a cleared column: 3002 would lie above the grid
  init_Player();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->y, 1501);
  reset_actors();
  struct Case {
    float x, y, z;
    float ex, ey, ez;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {7600.5f, 1200.25f, 1, 7600.5f, 1200.25f, 1},  // a stored point is used exactly
      {1e9f, -5, 0, float(LEVEL_COLS - 2), 1, 0},
      {20, 1e7f, nan, 20, float(LEVEL_ROWS - 2), 0},
  };
  new_character = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    respawn_x = c.x;
    respawn_y = c.y;
    respawn_z = c.z;
    init_Player();
    ASSERT_NE(player, nullptr);
    EXPECT_FLOAT_EQ(player->x, c.ex);
    EXPECT_FLOAT_EQ(player->y, c.ey);
    EXPECT_FLOAT_EQ(player->z, c.ez);
    reset_actors();
  }
}

TEST_F(InitPlayer, ArcadeMenuAndMissingWorld) {
  arcademode = true;
  respawn_x = 5;
  levelmap[cell_index(1100, 1470)] = 5;
  init_Player();
  ASSERT_NE(player, nullptr);
  EXPECT_FLOAT_EQ(player->x, 1100);
  EXPECT_FLOAT_EQ(player->y, 1471);
  EXPECT_FLOAT_EQ(player->z, 0);
  EXPECT_FLOAT_EQ(respawn_x, 5);
  EXPECT_TRUE(fightmode);
  levelmap[cell_index(1100, 1470)] = 0;
  arcademode = false;
  reset_actors();
  next_screen = SCREEN_MENU;
  init_Player();
  EXPECT_EQ(player, nullptr);
  next_screen = SCREEN_GAME;
  world_loaded = true;
  init_Player();
  EXPECT_EQ(player, nullptr);
  world_loaded = false;
  no_spawn = true;
  add_player();
  EXPECT_EQ(player, nullptr);
}

}  // namespace
}  // namespace vdx::testing
