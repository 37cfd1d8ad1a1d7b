// Landing, falling and the stair rules of check_heightonground and set_heightonground.
#include <gtest/gtest.h>

#include "actors/player.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/input.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "shell/startup.h"
#include "world/celltests.h"
#include "world/particles.h"
#include "world_fixture.h"

namespace vdx {
namespace {

using test::Patch;
using test::set_map;

// Stands in for a moving figure: these fields go into the two height functions and are read back
// after the call. The defaults describe one that walks without a direction, so a later Stehen or
// fallen was set by the call.
struct Actor {
  float x, y;
  TRicht richt = TRicht::keine;
  TStatus status = TStatus::Gehen;
  // Starts false, so a true afterwards comes from the call. It does not mean ground contact alone:
  // starting a fall sets it too.
  bool landed = false;
};

// The patch is built before SetUp and outlives TearDown. Tests expect its cells to hold no ground
// until set_map puts some there.
class HeightTest : public testing::Test {
 protected:
  void SetUp() override {
    frametime = 0.02;
    framefactor = 0.05f;
    player = nullptr;
  }
  // Several tests point player at a local MeshPlayer that dies with the test body, so the pointer
  // must not outlast the test.
  void TearDown() override { player = nullptr; }
  // With isPlayer true, player has to be set first: the fall speed is reset through that global,
  // not through the Actor.
  static void check(Actor& a, bool isPlayer = false) {
    check_heightonground(a.x, a.y, a.richt, a.status, a.landed, isPlayer);
  }
  static void lift(Actor& a, bool isPlayer = false) {
    set_heightonground(a.x, a.y, a.richt, a.status, a.landed, isPlayer);
  }
  Patch patch_{95, 995, 105, 1006};
  // The sideways glide in one update: 8.0 * 0.02 = 0.16 cells. The 0.02 repeats the frametime from
  // SetUp, so the two must change together.
  const float step_ = static_cast<float>(8.0 * 0.02);
};

TEST_F(HeightTest, StandingOnARowOverGroundLands) {
  set_map(100, 1000, 5);
  Actor a{100.0f, 1001.0f};
  check(a);
  EXPECT_EQ(a.status, TStatus::Stehen);
  EXPECT_TRUE(a.landed);
  EXPECT_FLOAT_EQ(a.x, 100.0f);
  EXPECT_FLOAT_EQ(a.y, 1001.0f);

  MeshPlayer p;
  p.nfallspeed = 7.0f;
  player = &p;
  // A player who is already falling must also lose his fall speed, or the 7.0 would carry over
  // into the next fall.
  Actor b{100.0f, 1001.0f, TRicht::keine, TStatus::fallen};
  check(b, true);
  EXPECT_EQ(b.status, TStatus::Stehen);
  EXPECT_FLOAT_EQ(p.nfallspeed, 0.0f);
}

TEST_F(HeightTest, NothingBelowStartsAFallAndKeepsPosition) {
  Actor a{100.0f, 1001.0f};
  check(a);
  EXPECT_EQ(a.status, TStatus::fallen);
  EXPECT_TRUE(a.landed);
  EXPECT_FLOAT_EQ(a.y, 1001.0f);
  // A fall already under way is left alone.
  Actor b{100.0f, 1001.0f, TRicht::keine, TStatus::fallen};
  check(b);
  EXPECT_EQ(b.status, TStatus::fallen);
  EXPECT_FALSE(b.landed);
}

TEST_F(HeightTest, GroundTwoRowsDownDropsOntoIt) {
  set_map(100, 999, 5);
  Actor a{100.0f, 1001.0f};
  check(a);
  EXPECT_EQ(a.status, TStatus::fallen);
  EXPECT_TRUE(a.landed);
  // Row 1000 is empty and the ground is at 999, so he sinks by 0.02 and stays in the fall instead
  // of snapping down a whole row.
  EXPECT_FLOAT_EQ(a.y, 1001.0f - 0.02f);
}

TEST_F(HeightTest, FallingOntoALeftStairLands) {
  set_map(99, 1000, 30);
  // The stair is one column to the left, at 99. At 100.1 he is 0.1 off column 100 and lands,
  // keeping his height of 1001.5.
  Actor a{100.1f, 1001.5f, TRicht::keine, TStatus::fallen};
  check(a);
  EXPECT_EQ(a.status, TStatus::Stehen);
  EXPECT_TRUE(a.landed);
  EXPECT_FLOAT_EQ(a.y, 1001.5f);
  // Off the column by 0.2 or more: no stair landing (and nothing else below).
  Actor b{100.3f, 1001.5f, TRicht::keine, TStatus::fallen};
  check(b);
  EXPECT_EQ(b.status, TStatus::fallen);
}

TEST_F(HeightTest, LandingOnAStairGlidesAlongIt) {
  set_map(100, 1000, 5);
  set_map(100, 1001, 30);  // left stair at the feet
  Actor a{100.0f, 1001.0f};
  check(a);
  EXPECT_EQ(a.status, TStatus::Stehen);
  EXPECT_FLOAT_EQ(a.y, 1001.75f);
  // The left stair carries him left, from 100 to 99.84; the right stair below mirrors this to
  // 100.16.
  EXPECT_FLOAT_EQ(a.x, 100.0f - step_);

  set_map(100, 1001, 35);  // right stair at the feet
  Actor b{100.0f, 1001.0f};
  check(b);
  EXPECT_EQ(b.status, TStatus::Stehen);
  // Floats near 1001 lie about 0.00006 apart, so 1e-4 admits one step of rounding at most.
  EXPECT_NEAR(b.y, 1001.7f, 1e-4f);
  EXPECT_FLOAT_EQ(b.x, 100.0f + step_);
}

TEST_F(HeightTest, WalkingDownAStairOntoClimbableGround) {
  struct Case {
    float x;
    TRicht richt;
    uint8_t stair_cell_x;
    uint8_t stair;
    bool moves;
  };
  const Case cases[] = {
      {100.6f, TRicht::links, 101, 35, true},   // right stair, heading left, ground to the left
      {100.4f, TRicht::rechts, 100, 30, true},  // left stair, heading right, ground to the right
      {100.6f, TRicht::rechts, 101, 35, false}, // wrong direction for that stair
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // A patch for each pass keeps the cells of one case out of the next.
    Patch local(95, 995, 105, 1006);
    set_map(c.stair_cell_x, 1000, c.stair);
    // Ground goes into whichever of columns 100 and 101 the stair leaves free: stair at 101,
    // ground at 100.
    set_map(c.stair_cell_x == 101 ? 100 : 101, 1000, 5);
    Actor a{c.x, 1001.3f, c.richt, TStatus::Gehen};
    check(a);
    if (c.moves) {
      EXPECT_FLOAT_EQ(a.y, 1001.0f);
      EXPECT_EQ(a.status, TStatus::Gehen);
      EXPECT_FALSE(a.landed);
    } else {
      // Only the snap to 1001.0 is ruled out here; the height he ends at is left open.
      EXPECT_NE(a.y, 1001.0f);
    }
  }
}

TEST_F(HeightTest, PlayerStandingStillOnStairsLandsButAMonsterWalksOn) {
  set_map(100, 1000, 30);
  MeshPlayer p;
  p.nfallspeed = 3.0f;
  player = &p;
  Actor a{100.0f, 1001.0f};
  check(a, true);
  EXPECT_EQ(a.status, TStatus::Stehen);
  EXPECT_TRUE(a.landed);
  EXPECT_FLOAT_EQ(p.nfallspeed, 0.0f);

  // Same place and same stair as the player above; the isPlayer flag alone makes the difference.
  Actor m{100.0f, 1001.0f};
  check(m, false);
  EXPECT_EQ(m.status, TStatus::Gehen);
  EXPECT_FALSE(m.landed);
}

TEST_F(HeightTest, StepsUpOntoStairsAhead) {
  struct Case {
    float x;
    int32_t cell_x;
    uint8_t stair;
    TStatus status;
    bool lifts;
  };
  const Case cases[] = {
      {100.0f, 100, 35, TStatus::Gehen, true},     // right stair at x + 0.25
      {100.0f, 101, 35, TStatus::Gehen, true},     // right stair ahead, seen from x 100.6
      {100.3f, 100, 30, TStatus::Gehen, true},     // left stair at x - 0.25
      {100.3f, 101, 30, TStatus::Gehen, false},    // a left stair ahead is no step up
      {100.0f, 100, 35, TStatus::springen, false}, // jumping: nothing happens
      {100.0f, 100, 35, TStatus::sterben, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.cell_x << " " << int(c.stair));
    Patch local(95, 995, 105, 1006);
    set_map(c.cell_x, 1001, c.stair);
    // The second row runs from 100.6 instead of its listed 100.0: 100.6 + 0.25 = 100.85 rounds to
    // column 101, while 100.25 would still probe column 100.
    Actor a{c.cell_x == 101 && c.stair == 35 ? 100.6f : c.x, 1001.0f, TRicht::keine, c.status};
    lift(a);
    EXPECT_EQ(a.landed, c.lifts);
    // The stair is in the row of the feet, and stepping up is one whole row, from 1001 to 1002.
    EXPECT_FLOAT_EQ(a.y, c.lifts ? 1002.0f : 1001.0f);
    EXPECT_EQ(a.status, c.lifts ? TStatus::Stehen : c.status);
  }
}

TEST_F(HeightTest, PlayerWithoutInputStopsWalking) {
  MeshPlayer p;
  // The restarted animation is written through this pointer, so it must be set before the call.
  player = &p;
  Actor a{100.0f, 1001.0f, TRicht::keine, TStatus::rennen};
  lift(a, true);
  EXPECT_EQ(a.status, TStatus::Stehen);
  EXPECT_EQ(p.nanimpos, 100.0f);  // the standing animation restarted
  Actor m{100.0f, 1001.0f, TRicht::keine, TStatus::rennen};
  lift(m, false);
  EXPECT_EQ(m.status, TStatus::rennen);
}

TEST_F(HeightTest, ActorsAtTheWorldsEdgesReadOnlyInsideTheGrid) {
  Patch left(0, 0, 2, 6);
  Patch right(14997, 2993, 14999, 2999);
  // One row below is row 0, the last in the grid; the second row down would be -1.
  Actor a{0.2f, 1.0f};
  check(a);
  EXPECT_EQ(a.status, TStatus::fallen);  // nothing under it inside the grid
  // 14999.4 + 0.25 rounds to column 15000, one past the last, so the stair probe in lift has to be
  // bounded as well.
  Actor b{14999.4f, 2999.0f};
  check(b);
  lift(b);
  EXPECT_EQ(b.status, TStatus::fallen);
}

}  // namespace
}  // namespace vdx
