#include <gtest/gtest.h>

#include <string>

#include "scene_fixture.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "character/player.h"
#include "engine/clock.h"
#include "engine/gfx/image.h"
#include "engine/gfx/render.h"
#include "shell/frameloop.h"
#include "shell/settings.h"
#include "support/harness.h"
#include "world/effects.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/particles.h"
#include "world/sky.h"
#include "world/weather.h"

namespace vdx {
namespace {

class SkyShots : public test::GlScene {
 protected:
  void SetUp() override {
    GlScene::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    world_at_noon();
    cfg_particles = true;
    create_particles3d();
    airoll = 5000;  // no weather rolls
    probe::fps = 50;  // the rain's spawners see a frame rate
    hero_.x = 7500, hero_.y = float(levelheight[7500] + 1);
    hero_.nenergy = 10;  // healthy: no red of a dying player
    player = &hero_;
    g2::set_clock(&clock_);
  }
  void TearDown() override {
    g2::set_clock(nullptr);
    probe::fps = -1;
    GlScene::TearDown();
  }
  // One world frame as the in-game screen draws it: cleared to the sky's colour first.
  g2::Image frame(float x, float y) {
    update_daytime();
    g2::gfx::clear(true, sky_color, true, 1.0f);
    render_game(x, y, false);
    g2::gfx::flush();
    return g2::gfx::read_pixels();
  }
  // The rippled liquids as the frame laid them over the picture.
  static g2::Image liquid_picture() {
    g2::set_render_target(rt_texture2);
    g2::Image img = g2::gfx::read_pixels();
    g2::restore_render_target();
    return img;
  }
  static int64_t differing(const g2::Image& a, const g2::Image& b) {
    int64_t n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4)
      n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
    return n;
  }
  // The mean brightness of the window's top quarter, where the sky shows.
  static double sky_mean(const g2::Image& img) {
    double s = 0;
    int64_t n = 0;
    for (int y = 0; y < img.height / 4; ++y)
      for (int x = 0; x < img.width; ++x, ++n) {
        const size_t i = size_t(y * img.width + x) * 4;
        s += img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2];
      }
    return s / double(n) / 3;
  }
  // Walled pools of water (kPoolX..+2) and lava (kPoolX+4..+6), three cells deep, below the
  // surface of column 7500.
  static constexpr int32_t kPoolX = 7503;
  static void dig_pool() {
    const int32_t x0 = kPoolX, h = levelheight[7500];
    for (int32_t x = x0 - 1; x <= x0 + 7; ++x)
      for (int32_t y = h - 4; y <= h + 3; ++y) put_map(x, y, 0), put_liquid(x, y, 0);
    for (int32_t x = x0 - 1; x <= x0 + 7; ++x) put_map(x, h - 4, 5);
    for (int32_t y = h - 3; y <= h; ++y)
      put_map(x0 - 1, y, 5), put_map(x0 + 3, y, 5), put_map(x0 + 7, y, 5);
    for (int32_t y = h - 3; y <= h - 1; ++y) {
      for (int32_t x = x0; x < x0 + 3; ++x) put_liquid(x, y, 150);
      for (int32_t x = x0 + 4; x < x0 + 7; ++x) put_liquid(x, y, 160);
    }
  }
  static void fill(g2::Texture2D* rt, g2::Color c) {
    g2::set_render_target(rt);
    g2::gfx::clear(true, c, false);
    g2::restore_render_target();
  }
  test::FakeClock clock_;
  MeshPlayer hero_;
};

TEST_F(SkyShots, TheWorldByDayByNightAndInRain) {
  const float x = hero_.x, y = hero_.y;
  playerdata.clock = 12.0f;
  clear_skysprites();
  init_skysprites(y);
  sky_brightness = 100;  // a clear day since morning
  for (int i = 0; i < 5; ++i) frame(x, y);  // the clouds fade in
  const g2::Image day = frame(x, y);
  save(day, "vdx_sky_day.png");
  int32_t clouds = 0;
  for (const TSkySprite& s : skysprites) clouds += s.texture >= 0 && s.cloud;
  EXPECT_GT(clouds, 150);

  playerdata.clock = 0.5f;
  clear_skysprites();
  init_skysprites(y);
  for (int i = 0; i < 5; ++i) frame(x, y);
  const g2::Image night = frame(x, y);
  save(night, "vdx_sky_night.png");
  EXPECT_LT(sky_mean(night), sky_mean(day) / 2);

  playerdata.clock = 12.0f;
  clear_skysprites();
  init_skysprites(y);
  landscape = 0;
  set_weather(true, x, y);
  weather_time = 5;  // the clouds are dark by now
  fps_average = 40;  // five rounds of rain a frame
  for (int i = 0; i < 20; ++i) {
    frame(x, y);
    particles3d_update();
  }
  const g2::Image rain = frame(x, y);
  save(rain, "vdx_sky_rain.png");
  EXPECT_GT(differing(day, rain), kW * kH / 50);
}

// A pool of water beside one of lava, and a drop of water falling onto the lava; the ripple
// over the liquids moves with the clock.
TEST_F(SkyShots, APoolWhereWaterMeetsLavaRipples) {
  playerdata.clock = 12.0f;
  const int32_t x0 = kPoolX, h = levelheight[7500];
  dig_pool();
  put_liquid(x0 + 5, h, 150);  // water onto the lava: ice and steam
  const float cx = float(x0 + 3), cy = float(h + 1);
  frame(cx, cy);
  frame(cx, cy);
  frame(cx, cy);
  EXPECT_EQ(map_at(x0 + 5, h - 1), 12) << "the water set the lava to ice";
  clock_.advance(1.0);
  save(frame(cx, cy), "vdx_pool_a.png");
  const g2::Image a = liquid_picture();
  clock_.advance(1.7);
  save(frame(cx, cy), "vdx_pool_b.png");
  const g2::Image b = liquid_picture();
  save(a, "vdx_pool_rt_a.png");
  int64_t liquid = 0;
  for (size_t i = 3; i < a.rgba.size(); i += 4) liquid += a.rgba[i] != 0;
  EXPECT_GT(liquid, 2000) << "the liquids are in the picture";
  EXPECT_GT(differing(a, b), liquid / 20) << "the ripple moved";
}

// The liquid passes run over the liquids' box only: everything the whole-window passes would
// lay over the picture lies inside it, with the same pixels, whatever the targets held before;
// with the pool in the middle of the view and at its left edge.
TEST_F(SkyShots, LiquidPassesKeepToTheLiquidsBox) {
  playerdata.clock = 12.0f;
  dig_pool();
  const float y = float(levelheight[7500] + 1);
  const struct {
    const char* name;
    float x;
    bool at_edge;  // the box is cut by the window's left edge
  } views[] = {{"pool in the middle", float(kPoolX + 3), false},
               {"pool at the left edge", float(kPoolX + 17), true}};
  for (const auto& v : views) {
    SCOPED_TRACE(v.name);
    frame(v.x, y);
    ASSERT_TRUE(rt_texture1 && rt_texture2);
    set_actionCam(1, v.x, y);
    leveleffects_walk(v.x, y);
    ASSERT_FALSE(liquid_cells.empty());
    probe::full_window_liquids = true;
    fill(rt_texture2, 0);
    leveleffects_draw();
    const g2::Image whole = liquid_picture();
    probe::full_window_liquids = false;
    // Garbage where the passes must not look: a pixel read or left outside the box shows.
    fill(rt_texture1, 0xFFFF00FFu);
    fill(rt_texture2, 0xFFFF00FFu);
    leveleffects_draw();
    ASSERT_TRUE(liquids_drawn);
    const g2::Image boxed = liquid_picture();
    const g2::Rect r = liquids_rect;
    EXPECT_LT(int64_t(r.w) * r.h, int64_t(kW) * kH / 4) << "the box is much less than the window";
    EXPECT_EQ(r.x == 0, v.at_edge) << r.x;
    int64_t liquid = 0, outside = 0, changed = 0;
    for (int py = 0; py < kH; ++py)
      for (int px = 0; px < kW; ++px) {
        const size_t i = size_t(py * kW + px) * 4;
        const bool lit = whole.rgba[i] || whole.rgba[i + 1] || whole.rgba[i + 2] || whole.rgba[i + 3];
        liquid += lit;
        if (px < r.x || px >= r.x + r.w || py < r.y || py >= r.y + r.h) {
          outside += lit;
        } else {
          for (int k = 0; k < 4; ++k) changed += whole.rgba[i + size_t(k)] != boxed.rgba[i + size_t(k)];
        }
      }
    EXPECT_GT(liquid, 500);
    EXPECT_EQ(outside, 0) << "liquid pixels outside the box";
    EXPECT_EQ(changed, 0) << "bytes inside the box that differ from the whole-window passes";
    // The frame lays the second target only inside the box: its garbage outside never shows.
    fill(rt_texture2, 0xFFFF00FFu);
    const g2::Image f = frame(v.x, y);
    int64_t magenta = 0;
    for (size_t i = 0; i + 3 < f.rgba.size(); i += 4)
      magenta += f.rgba[i] == 255 && f.rgba[i + 1] == 0 && f.rgba[i + 2] == 255;
    EXPECT_EQ(magenta, 0);
  }
}

}  // namespace
}  // namespace vdx
