// The tutorial's step machine on a bare tutorial area: targets, the distance warning and end,
// the blinking walk test, the table's advances and what the frame chose to draw.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "actors/items.h"
#include "character/inventory.h"
#include "support/drops.h"
#include "story/story_fixture.h"
#include "shell/errorlog.h"
#include "story/tutorial.h"
#include "world/gameview.h"
#include "world/levelgen.h"

namespace vdx::test {
namespace {

constexpr int32_t kRow = 200;  // the area's base row
constexpr int32_t kBenchX = 7525, kBenchY = kRow + 1;

class Tutorial : public Story {
 protected:
  void SetUp() override {
    Story::SetUp();
    clear_area();
    tutorial = true;
    tutorial_row = kRow;
    tutorial_step = 1;
    scene_time = 0;  // the arrow's on phase
    stand(7512, kRow + 3);
  }
  void TearDown() override {
    clear_area();
    Story::TearDown();
  }
  // The grid is shared with the tests that generate a world: the area starts empty and dry
  // (a monster asked for in water turns into a fish).
  static void clear_area() {
    for (int32_t x = 7500; x <= 7560; ++x)
      for (int32_t y = kRow - 10; y <= kRow + 20; ++y) {
        put_map(x, y, 0);
        put_liquid(x, y, 0);
      }
  }
  void stand(float x, float y) { p->x = x, p->y = y; }
  static void give(int32_t id, int32_t n, int32_t slot = 20) {
    itemslots[size_t(slot)] = {id, n};
  }
  static int32_t count_marks(int32_t mesh) {
    int32_t n = 0;
    for (const TutorialMark& m : tutorial_marks()) n += m.mesh == mesh;
    return n;
  }
};

TEST_F(Tutorial, EachStepLeadsToItsPoint) {
  target_cell_x = kBenchX, target_cell_y = kBenchY;
  struct Case {
    int32_t step;
    float x, y;
  };
  const float r = kRow;
  for (const Case c : std::vector<Case>{{0, 7512, r + 3},
                                        {1, 7512, r + 3},
                                        {2, 7512, r},
                                        {3, 7525, r + 1.5f},
                                        {10, 7525, r + 1.5f},
                                        {11, kBenchX - 2, kBenchY + 3},
                                        {12, 7525, r + 1.5f},
                                        {15, 7536, r + 2},
                                        {16, 7540, r + 2},
                                        {17, 7548, r + 3},
                                        {18, 7536, r + 2},
                                        {19, 7535, r + 1}}) {
    const TutorialTarget t = tutorial_target(c.step);
    EXPECT_EQ(t.x, c.x) << c.step;
    EXPECT_EQ(t.y, c.y) << c.step;
  }
}

TEST_F(Tutorial, WarnsPast35CellsAndEndsPast55) {
  struct Case {
    float dx;
    bool far, runs;
  };
  for (const Case c : std::vector<Case>{{10, false, true},
                                        {35, false, true},
                                        {35.5f, true, true},
                                        {55, true, true},
                                        {55.5f, true, false},
                                        {-80, true, false}}) {
    tutorial = true;
    tutorial_step = 4;
    tutorial_far = false;
    const TutorialTarget t = tutorial_target(4);
    stand(t.x + c.dx, t.y);
    update_tutorial();
    EXPECT_EQ(tutorial_far, c.far) << c.dx;
    EXPECT_EQ(tutorial, c.runs) << c.dx;
  }
}

// Walking to the point counts only while the arrow blinks on: round(t x 10) mod 5 below 3.
TEST_F(Tutorial, WalkingStepsAdvanceOnlyInTheArrowsOnPhase) {
  struct Case {
    double t;
    bool on;
  };
  for (const int32_t step : {1, 3}) {
    for (const Case c : std::vector<Case>{{0.0, true},
                                          {0.25, true},  // 2.5 rounds to 2
                                          {0.26, false},
                                          {0.4, false},
                                          {0.5, true},
                                          {0.75, false},  // 7.5 rounds to 8
                                          {1.25, true}}) {
      tutorial_step = step;
      tutorial_hint_timer = 0;
      scene_time = c.t;
      const TutorialTarget t = tutorial_target(step);
      stand(t.x + 2.5f, t.y - 7.5f);
      update_tutorial();
      const bool on = c.on;
      EXPECT_EQ(tutorial_step, on ? step + 1 : step) << step << " at " << c.t;
      EXPECT_EQ(count_marks(12) > 0, on) << c.t;
      EXPECT_EQ(tutorial_hint_timer, on ? 5 : 0) << c.t;
    }
  }
  // Outside the 3 x 8 box nothing advances, even while the arrow shows.
  tutorial_step = 1;
  scene_time = 0;
  stand(7512 + 3, kRow + 3);
  update_tutorial();
  EXPECT_EQ(tutorial_step, 1);
}

// Each case fills the inventory, runs one frame and names the step it ends on.
TEST_F(Tutorial, TheTableAdvancesInOrderSeveralInOneFrame) {
  struct Case {
    const char* what;
    int32_t step;
    std::vector<TItemSlot> slots;  // into slots 20, 21, ...
    bool bench_placed;
    int32_t want;
  };
  const std::vector<Case> cases = {
      {"15 stones are not enough", 2, {{5, 15}}, false, 2},
      {"16 stones", 2, {{5, 16}}, false, 3},
      {"21 wood", 4, {{1004, 21}}, false, 4},
      {"22 wood, no bench yet", 4, {{1004, 22}}, false, 5},
      {"bench crafted into the bag", 5, {{102, 1}}, false, 6},
      {"bench placed", 7, {}, true, 8},
      {"door", 8, {{104, 1}}, false, 9},
      {"one jump board", 9, {{116, 1}}, false, 9},
      {"door, two boards, eight bricks", 8, {{104, 1}, {116, 2}, {20, 8}}, false, 11},
      {"door still held", 11, {{104, 1}}, false, 11},
      {"door and boards placed", 11, {{20, 8}}, false, 13},
      {"bricks left", 14, {{20, 1}}, false, 14},
      {"at 18 at once", 18, {}, false, 19},
  };
  for (const Case& c : cases) {
    reset_inventory();
    target_cell_x = target_cell_y = 0;
    if (c.bench_placed) target_cell_x = kBenchX, target_cell_y = kBenchY;
    for (size_t i = 0; i < c.slots.size(); ++i) itemslots[20 + i] = c.slots[i];
    tutorial_step = c.step;
    scene_time = 0.3;  // arrow off
    stand(tutorial_target(c.step).x, tutorial_target(c.step).y);
    tutorial_hint_timer = 0;
    update_tutorial();
    EXPECT_EQ(tutorial_step, c.want) << c.what;
    EXPECT_EQ(tutorial_hint_timer, c.want != c.step ? 5 : 0) << c.what;
  }
}

// The bench goes to the action bar when it has room: step 6 is then over in the frame it
// begins, and only then.
TEST_F(Tutorial, BenchOnTheBarEndsStepSixAtOnce) {
  for (const int32_t slot : {0, 9, 10, 40}) {
    reset_inventory();
    give(102, 1, slot);
    tutorial_step = 5;
    scene_time = 0.3;
    stand(tutorial_target(5).x, tutorial_target(5).y);
    update_tutorial();
    EXPECT_EQ(tutorial_step, slot <= 9 ? 7 : 6) << slot;
  }
}

// Only bricks in both cells left of the bench's column, three rows up, make the ceiling.
TEST_F(Tutorial, TheCeilingNeedsBothCellsLeftOfTheBench) {
  target_cell_x = kBenchX, target_cell_y = kBenchY;
  struct Case {
    std::vector<int32_t> dx;  // bricks at (bench + dx, bench row + 3)
    int32_t dy;
    bool done;
  };
  for (const Case& c : std::vector<Case>{{{-2, -1}, 3, true},
                                         {{-2}, 3, false},
                                         {{-1, 0}, 3, false},
                                         {{-2, -1}, 2, false}}) {
    for (int32_t x = kBenchX - 3; x <= kBenchX + 3; ++x)
      for (int32_t y = kBenchY; y <= kBenchY + 4; ++y) put_map(x, y, 0);
    for (const int32_t dx : c.dx) put_map(kBenchX + dx, kBenchY + c.dy, 20);
    reset_inventory();
    give(20, 3);  // bricks left for the wall keep step 14 open
    tutorial_step = 13;
    scene_time = 0.3;
    stand(7525, kRow + 1.5f);
    update_tutorial();
    EXPECT_EQ(tutorial_step, c.done ? 14 : 13) << c.dx.size() << " at " << c.dy;
  }
}

TEST_F(Tutorial, TheWallBringsTheMonsterAndStep18TheTorches) {
  target_cell_x = kBenchX, target_cell_y = kBenchY;
  put_map(kBenchX - 2, kBenchY + 3, 20);
  put_map(kBenchX - 1, kBenchY + 3, 20);
  // Ceiling done and no brick left: 13 -> 14 -> 15 in one frame, the monster made once.
  tutorial_step = 13;
  scene_time = 0.3;
  stand(7525, kRow + 1.5f);
  const int32_t before = engine->group_count();
  update_tutorial();
  EXPECT_EQ(tutorial_step, 15);
  int32_t spiky = 0;
  for (int32_t i = 0; i < engine->group_count(); ++i)
    if (const auto* m = dynamic_cast<const MeshMonster*>(engine->group_item(i)); m && m->ntyp == 0)
      spiky += m->x == 7535;
  EXPECT_EQ(spiky, 1);
  EXPECT_EQ(engine->group_count(), before + 1);
  update_tutorial();
  EXPECT_EQ(tutorial_step, 15);  // the kill comes from the fight

  clear_drops();
  tutorial_step = 18;
  update_tutorial();
  EXPECT_EQ(tutorial_step, 19);
  const std::vector<Drop> d = drops();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].x, 7535);
  EXPECT_EQ(d[0].y, kRow + 3);
  EXPECT_EQ(d[0].typ, 200);
  EXPECT_EQ(d[0].amount, 10);
}

// A skull or a torch picked up leads on at any step while the tutorial runs; the last one ends
// it in the next frame.
TEST_F(Tutorial, PickUpsLeadOnAndStep20Ends) {
  for (const bool running : {false, true}) {
    tutorial = running;
    tutorial_step = 19;
    clear_drops();
    const int32_t torches = item_total(200);
    add_item(p->x, p->y, 1001, 1, TRicht::keine);
    add_item(p->x, p->y, 200, 10, TRicht::keine);
    add_item(p->x, p->y, 5, 1, TRicht::keine);
    // What the player touches is picked up.
    for (MeshItem* it : group_items()) it->Hit();
    EXPECT_EQ(item_total(200), torches + 10);
    EXPECT_EQ(tutorial_step, running ? 21 : 19);
  }
  stand(tutorial_target(21).x, tutorial_target(21).y);
  update_tutorial();
  EXPECT_FALSE(tutorial);
}

TEST_F(Tutorial, CellMarkersAndDirectionArrowsFollowTheStep) {
  target_cell_x = kBenchX, target_cell_y = kBenchY;
  give(20, 3);
  give(104, 1, 21);
  give(116, 2, 22);
  scene_time = 0.3;  // no target arrow
  struct Case {
    int32_t step;
    std::vector<g2::Vec3> cells;
  };
  const float bx = kBenchX, by = kBenchY;
  for (const Case& c : std::vector<Case>{
           {10, {}},
           {11, {{bx - 2, by, 0}}},
           {12, {{bx, by + 3, 0}, {bx + 1, by + 3, 0}}},
           {13, {{bx - 2, by + 3, 0}, {bx - 1, by + 3, 0}}},
           {14,
            {{bx + 2, by + 3, 0}, {bx + 3, by + 3, 0}, {bx + 4, by + 3, 0}, {bx + 4, by + 2, 0},
             {bx + 4, by + 1, 0}, {bx + 4, by, 0}}}}) {
    tutorial_step = c.step;
    const TutorialTarget t = tutorial_target(c.step);
    stand(t.x, t.y);
    update_tutorial();
    ASSERT_EQ(tutorial_step, c.step);
    std::vector<g2::Vec3> got;
    for (const TutorialMark& m : tutorial_marks())
      if (m.mesh == 10) {
        got.push_back(m.pos);
        EXPECT_EQ(m.scale.x, 0.125f);
        EXPECT_EQ(m.scale.z, 0.25f);
      }
    EXPECT_EQ(got, c.cells) << c.step;
  }

  // The arrows beside the player: up or down past 10 rows, sideways past 6 columns (past 9
  // while chopping), each towards the target: the arrow points at -z, which a turn of -pi/2
  // about x takes down and one of -pi/2 about y takes left.
  constexpr float h = 1.5707964f;
  struct Far {
    int32_t step;
    float dx, dy;
    std::vector<TutorialMark> arrows;
  };
  const TutorialTarget t = tutorial_target(4);
  for (const Far& f : std::vector<Far>{
           {4, 0, 0, {}},
           {4, 7, 0, {}},
           {5, 7, 0, {{12, {t.x + 7, t.y + 3, 0}, {}, {0, -h, 0}}}},  // points left
           {4, -10, 0, {{12, {t.x - 10, t.y + 3, 0}, {}, {0, h, 0}}}},
           {4, 1, 11, {{12, {t.x + 1 - 2, t.y + 11, 0}, {}, {-h, 0, 0}}}},
           {4, -1, -11, {{12, {t.x - 1 + 2, t.y - 11, 0}, {}, {h, 0, 0}}}}}) {
    reset_inventory();
    give(1004, 1);
    tutorial_step = f.step;
    if (f.step == 5) give(1004, 30);
    stand(t.x + f.dx, t.y + f.dy);
    update_tutorial();
    ASSERT_EQ(tutorial_step, f.step) << f.dx;
    ASSERT_EQ(tutorial_marks().size(), f.arrows.size()) << f.step << " " << f.dx << " " << f.dy;
    for (size_t i = 0; i < f.arrows.size(); ++i) {
      EXPECT_EQ(tutorial_marks()[i].pos, f.arrows[i].pos) << f.dx;
      EXPECT_EQ(tutorial_marks()[i].rot, f.arrows[i].rot) << f.dx;
      EXPECT_EQ(tutorial_marks()[i].scale, (g2::Vec3{0.25f, 0.25f, 0.25f}));
      // The turned arrow points towards the target.
      const g2::Vec3 d = g2::Mat4::world({1, 1, 1}, tutorial_marks()[i].rot, {}).transform_dir({0, 0, -1});
      const g2::Vec3 to = {t.x - p->x, t.y - p->y, 0};
      EXPECT_GT(std::fabs(d.x) > 0.5f ? d.x * to.x : d.y * to.y, 0) << f.dx << " " << f.dy;
    }
  }
}

// The world frame runs the step on the game and craft screens only.
TEST_F(Tutorial, TheWorldFrameRunsTheStepOnTheGameAndCraftScreens) {
  for (const int32_t s : {SCREEN_GAME, SCREEN_CRAFT, SCREEN_HISTORY}) {
    screen_state = s;
    tutorial_step = 1;
    scene_time = 0;
    render_game(p->x, p->y, false);
    EXPECT_EQ(tutorial_step, s == SCREEN_HISTORY ? 1 : 2) << s;
  }
  EXPECT_EQ(last_logged.find("Tutorial"), std::string::npos) << last_logged;
}

TEST_F(Tutorial, WithoutAPlayerNothingHappens) {
  player = nullptr;  // the actor stays in the group for the fixture to free
  tutorial_step = 1;
  update_tutorial();
  render_tutorial();
  player = p;
  EXPECT_EQ(tutorial_step, 1);
  EXPECT_TRUE(tutorial);
  EXPECT_TRUE(tutorial_marks().empty());
}

// A loaded world clears the row of the last generated one: a tutorial in it is beyond reach
// and ends in its first frame.
TEST_F(Tutorial, ALoadedWorldHasNoTutorialRow) {
  clear_level();
  EXPECT_EQ(tutorial_row, 0);
  stand(7512, kRow + 3);
  update_tutorial();
  EXPECT_FALSE(tutorial);
}

}  // namespace
}  // namespace vdx::test
