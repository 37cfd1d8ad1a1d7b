// Floating texts, the billboard queue, single quads and grass tufts, and the bars drawn into
// the shared render target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "actors/player.h"
#include "actors/sprite.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "support/harness.h"
#include "world/billboards.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/particles.h"

namespace vdx {
namespace {

class Billboards : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_game_state(&clock);
    saved_dir = app_dir;
    app_dir = dir.path();
    frametime = 0.02;
    rt.render_target = true;
    energy_rt = &rt;
    indicator_texture = &pic;
    for (int i = 114; i <= 146; ++i) gui_textures[size_t(i)] = &pic;
  }
  void TearDown() override {
    test::reset_game_state(nullptr);
    app_dir = saved_dir;
  }
  uint64_t quads() const { return g2::gfx::stats().quads; }
  std::string log() const {
    const std::string f = dir.file("Errorlog.txt");
    return test::read_file(f);
  }
  test::FakeClock clock;
  test::TempDir dir;
  std::string saved_dir;
  g2::Texture2D rt, pic;
};

TEST_F(Billboards, TextsTakeTheFirstFreeRecordAndTheEleventhIsDropped) {
  for (int i = 0; i < 11; ++i) add_gametext("+" + std::to_string(i), 0xFF00FF00u, float(i), 0, 0);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(game_texts[size_t(i)].text, "+" + std::to_string(i));
    EXPECT_FLOAT_EQ(game_texts[size_t(i)].timer, 2.5f);
  }
  // A freed record is the next one taken; long texts are cut to 30 characters.
  game_texts[4].timer = 0;
  add_gametext(std::string(40, 'x'), 0xFFFFFFFFu, 7, 8, 9);
  EXPECT_EQ(game_texts[4].text, std::string(30, 'x'));
  EXPECT_FLOAT_EQ(game_texts[4].y, 8);
}

TEST_F(Billboards, TextsFadeByTheirStepAgeAndFollowThePlayer) {
  // Without a player nothing is drawn and nothing ages.
  add_gametext("5", 0xC8FFFFFFu, 10, 20, 0);
  render_gametexts();
  EXPECT_FLOAT_EQ(game_texts[0].timer, 2.5f);
  EXPECT_EQ(game_texts[0].colour, 0xC8FFFFFFu);

  MeshPlayer p;
  p.x = 10;
  p.y = 20;
  player = &p;
  struct Case {
    double frametime;
    uint32_t alpha, after;
  } cases[] = {
      {0.02, 200, 196},  // the step is at least 4
      {0.1, 200, 190},   // 100 x frame time
      {0.02, 3, 3},      // never below the step: it stays
      {0.02, 4, 4},
      {0.02, 5, 1},
  };
  for (const Case& c : cases) {
    reset_billboards();
    frametime = c.frametime;
    add_gametext("5", (c.alpha << 24) | 0xFFFFFFu, 10, 20, 0);
    render_gametexts();
    EXPECT_EQ(game_texts[0].colour >> 24, c.after) << c.alpha << " at " << c.frametime;
    EXPECT_FLOAT_EQ(game_texts[0].timer, 2.5f - float(c.frametime));
  }
  // One cell to the right of the player is 40 layout units to the right at 1024 x 768.
  reset_billboards();
  frametime = 0.02;
  probe::record_texts = true;
  add_gametext("a", 0xFFFFFFFFu, 10, 20, 0);
  add_gametext("b", 0xFFFFFFFFu, 11, 20, 0);
  render_gametexts();
  probe::record_texts = false;
  ASSERT_EQ(probe::placed.size(), 2u);
  EXPECT_NEAR((probe::placed[1].x - probe::placed[0].x) / ui_scale_x, 40 * ui_scale_x, 0.01);
  // After 2.5 s the record is free again.
  for (int i = 0; i < 130; ++i) render_gametexts();
  EXPECT_LE(game_texts[0].timer, 0);
  add_gametext("c", 0xFFFFFFFFu, 0, 0, 0);
  EXPECT_EQ(game_texts[0].text, "c");
}

TEST_F(Billboards, TheQueueDrawsNinetyNinePlusTheLastAndWhatIsLeftOver) {
  billboard_count = 0;
  for (int i = 0; i < 150; ++i) add_billboard(float(i), 0, 0, 0.7f, 0.7f, 0x45FF8888u, &pic);
  EXPECT_EQ(billboard_count, 99);
  EXPECT_FLOAT_EQ(billboards[98].x, 98);
  EXPECT_FLOAT_EQ(billboards[99].x, 149);  // later requests overwrote entry 99
  uint64_t before = quads();
  render_billboards();
  EXPECT_EQ(quads() - before, 100u);
  EXPECT_FLOAT_EQ(billboards[0].sizex, 0.7f - 0.02f);

  // A frame that queues nothing still draws entry 0 while its size lasts.
  reset_billboards();
  billboard_count = 0;
  add_billboard(1, 2, 3, 0.05f, 0.5f, 0xFFFFFFFFu, &pic);
  render_billboards();
  int frames = 0;
  for (int i = 0; i < 5; ++i) {
    billboard_count = 0;
    before = quads();
    render_billboards();
    frames += int(quads() - before);
  }
  // Drawn while its size was above 0 before the frame's shrink: at 0.03 and at 0.01.
  EXPECT_EQ(frames, 2);
  // Entries without a texture are not drawn.
  reset_billboards();
  billboard_count = 0;
  add_billboard(0, 0, 0, 1, 1, 0xFFFFFFFFu, nullptr);
  before = quads();
  render_billboards();
  EXPECT_EQ(quads(), before);
  EXPECT_EQ(g2::blend_mode(), g2::BlendMode::Normal);
}

TEST_F(Billboards, SingleQuadsAndGrassTufts) {
  uint64_t before = quads();
  render_billboard(1, 2, 3, 0.5f, 0.1f, nullptr);
  EXPECT_EQ(quads(), before);
  EXPECT_NE(log().find("Billboard with Texture null"), std::string::npos);

  // Tufts on a block draw nothing; on air one quad, and now and then 3 to 5 glints.
  create_particles3d();
  probe::fps = 50;
  put_map(100, 200, 1);
  before = quads();
  render_grasbillboard(100.2f, 199.8f, 0, 0.5f, 0, &pic);
  EXPECT_EQ(quads(), before);
  airoll = 50;  // glints only when airoll < 12
  render_grasbillboard(101, 200, 0, 0.5f, 0, &pic);
  EXPECT_EQ(quads(), before + 1);
  EXPECT_EQ(particles3d->count(), 0u);
  airoll = 0;
  randseed = test::kSeed;
  int with_glints = 0;
  for (int i = 0; i < 240; ++i) {
    const size_t n = particles3d->count();
    render_grasbillboard(101, 200, 0, 0.5f, 0, &pic);
    const size_t made = particles3d->count() - n;
    if (made == 0) continue;
    ++with_glints;
    EXPECT_GE(made, 3u);
    EXPECT_LE(made, 5u);
  }
  EXPECT_GT(with_glints, 5);
  EXPECT_LT(with_glints, 45);
}

TEST_F(Billboards, BarsOfSegmentsFilledAndNumbered) {
  struct Case {
    uint8_t nmax;
    float nfactor;
    bool text;
    uint64_t quads;     // background plus filled segments
    const char* shown;  // "" none
  } cases[] = {
      {32, 20, true, 16 + 10, "20"},  // squeezed to 16 segments
      {32, 40, true, 16 + 16, "40"},
      {16, 0, true, 16, ""},          // no number for 0
      {16, 16.4f, true, 16 + 16, "17"},
      {8, 3, true, 8 + 3, "3"},
      {16, 150, true, 16 + 16, "150"},
      {16, 5, false, 16 + 5, ""},
  };
  for (const Case& c : cases) {
    probe::texts.clear();
    probe::record_texts = true;
    const uint64_t before = quads();
    EXPECT_EQ(draw_indicatorbar(c.nmax, c.text, c.nfactor, 0xFF05F505u), &rt);
    probe::record_texts = false;
    EXPECT_EQ(quads() - before, c.quads) << int(c.nmax) << " " << c.nfactor;
    if (*c.shown) {
      ASSERT_EQ(probe::texts.size(), 1u);
      EXPECT_EQ(probe::texts[0], c.shown);
    } else {
      EXPECT_TRUE(probe::texts.empty());
    }
    EXPECT_EQ(g2::render_target(), nullptr);  // the window again
  }
  // Without the indicator picture: logged, the emptied target comes back, nothing is drawn.
  indicator_texture = nullptr;
  const uint64_t before = quads();
  EXPECT_EQ(draw_indicatorbar(16, true, 8, 0xFFFFFFFFu), &rt);
  EXPECT_EQ(quads(), before);
  EXPECT_NE(log().find("Error in Indicator"), std::string::npos);
}

TEST_F(Billboards, TheIndicatorTurnsTowardsThePlayer) {
  const g2::Vec3 far = indicator_transform(5, 7, -1).transform_point({0, 0, 0});
  EXPECT_FLOAT_EQ(far.y, 7.25f);
  MeshPlayer p;
  p.x = 5;
  player = &p;
  // Straight over the player the quad is only scaled and placed.
  g2::Mat4 w = indicator_transform(5, 7, -1);
  EXPECT_FLOAT_EQ(w.m[0][0], 0.135f);
  EXPECT_FLOAT_EQ(w.m[0][1], 0);
  // Away from the player it turns about y and z, the more the farther, mirrored by side.
  const g2::Vec3 right = indicator_transform(13, 7, -1).transform_dir({1, 0, 0});
  const g2::Vec3 left = indicator_transform(-3, 7, -1).transform_dir({1, 0, 0});
  const g2::Vec3 near = indicator_transform(6, 7, -1).transform_dir({1, 0, 0});
  EXPECT_GT(std::fabs(right.z), std::fabs(near.z));
  EXPECT_NEAR(right.z, -left.z, 1e-5f);
  EXPECT_NEAR(right.y, -left.y, 1e-5f);
  EXPECT_NE(right.y, 0);
}

}  // namespace
}  // namespace vdx
