// Icons of meshes: framing by id, the blink, and the calls that draw nothing.
#include <gtest/gtest.h>

#include <numbers>

#include "character/unique.h"
#include "engine/gfx/render.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/paths.h"
#include "support/harness.h"
#include "world/gameview.h"

namespace vdx::test {
namespace {

TEST(Portraits, FramingById) {
  struct Case {
    int32_t a;
    float c, t;
  } cases[] = {{3004, 5, 0.25f},  {2600, 9, 1.8f},  {2650, 12, 1.8f},   {2699, 12, 1.8f},
               {1200, 7, 1.5f},   {2050, 5.5f, 9},  {2000, 6, -0.25f},  {128, 9, -0.25f},
               {100, 20, -0.25f}, {101, 14, -0.25f}, {104, 20, 1.0f},   {99, 18.5f, -0.25f},
               {85, 13, -0.25f},  {75, 11, -0.25f},  {10, 16, -0.25f},  {2550, 16, 11.0f}};
  for (const Case& k : cases) {
    EXPECT_FLOAT_EQ(icon_camera_distance(k.a), k.c) << k.a;
    EXPECT_FLOAT_EQ(icon_target_height(k.a), k.t) << k.a;
  }
  EXPECT_FLOAT_EQ(icon_turn(2150, 3), 0);
  EXPECT_FLOAT_EQ(icon_turn(2050, 3), std::numbers::pi_v<float>);
  EXPECT_FLOAT_EQ(icon_turn(145, 3), -std::numbers::pi_v<float> / 2);
  EXPECT_FLOAT_EQ(icon_turn(50, 3), 3);
}

TEST(Portraits, BlinkIsGreenFourTenthsOfASecond) {
  int green = 0;
  for (int i = 0; i < 10; ++i) {
    const double t = 4.0 + i / 10.0;
    if (icon_ambient(true, true, t) == 0xFF228822u) ++green;
    EXPECT_EQ(icon_ambient(false, true, t), 0xFF222222u);
    EXPECT_EQ(icon_ambient(true, false, t), 0xFF888888u);
  }
  EXPECT_EQ(green, 4);
}

// The icons log into a folder of their own.
class Icons : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    saved_ = app_dir;
    app_dir = dir_.path();
  }
  void TearDown() override { app_dir = saved_; }
  TempDir dir_;
  std::string saved_;
};

TEST_F(Icons, NothingToDrawOnlyClearsTheDepth) {
  g2::gfx::reset_stats();
  g2::Mesh mesh;
  g2::MeshInst* inst = mesh.instance_create();
  render_2dMesh(10, 10, 1, inst, true, false, 0);
  render_2dMesh(10, 10, 1, nullptr, true, false, 5);
  EXPECT_EQ(g2::gfx::stats().mesh_draws, 0u);
  EXPECT_EQ(g2::gfx::stats().clears, 2u);
  // A drawn icon gives the whole window back as viewport.
  render_2dMesh(10, 10, 0.5f, inst, true, false, 50);
  const g2::Rect v = g2::viewport();
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.w, g2::gfx::client_width());
}

// The picture is not squeezed into its rectangle: the projection takes the rectangle's shape
// (square at 4:3, wider on a wide window), not the window's.
TEST_F(Icons, TheProjectionTakesTheShapeOfTheRectangle) {
  g2::Mesh mesh;
  g2::MeshInst* inst = mesh.instance_create();
  g2::Texture2D tex;
  inst->materials.resize(1);
  inst->materials[0].diffuse = &tex;
  struct Case {
    int32_t w, h;
    float aspect;
  } cases[] = {{1024, 768, 1.0f}, {1280, 720, 100.0f / 75.0f}, {800, 600, 1.0f}};
  for (const Case& c : cases) {
    g2::gfx::set_client_size(c.w, c.h);
    compute_view_scale();
    render_2dMesh(10, 10, 0.8f, inst, true, false, 5);
    EXPECT_FLOAT_EQ(portrait_camera.aspect, c.aspect) << c.w;
    const g2::Mat4& p = g2::transforms.applied_proj();
    EXPECT_NEAR(p.m[0][0] * c.aspect, p.m[1][1], 1e-5f) << c.w;
  }
  g2::gfx::set_client_size(1024, 768);
  compute_view_scale();
}

// The sparkle keeps its rate per second at any frame rate: about ten times a second, where
// a chance per frame would throw one every frame once frames are fast.
TEST_F(Icons, UniqueItemsSparkleAtTheirRatePerSecond) {
  g2::Mesh mesh;
  g2::MeshInst* inst = mesh.instance_create();
  uniqueitems[3].base_id = 2001;
  auto sparkles = [&](int32_t id, double ft, double seconds) {
    frametime = ft;
    int n = 0;
    for (int i = 0; i < int(seconds / ft + 0.5); ++i) {
      reset_kit2d();
      render_2dMesh(10, 10, 1, inst, true, false, id);
      if (gui_particles[0].life > 0) ++n;
    }
    return n;
  };
  EXPECT_EQ(sparkles(2001, 0.02, 10), 0);  // not a unique item
  for (double ft : {0.02, 0.005, 0.001}) {
    const int n = sparkles(4003, ft, 20);
    EXPECT_GT(n, 70) << ft;
    EXPECT_LT(n, 130) << ft;
  }
  uniqueitems[3] = TUniqueItem{};
  reset_kit2d();
}

// A Direct3D viewport clips: the icon sets a scissor with it, and both go back to the whole
// window.
TEST_F(Icons, ViewportAndScissorComeBackOnEveryPath) {
  g2::Mesh mesh;
  g2::MeshInst* inst = mesh.instance_create();  // no texture: logged, not drawn
  render_2dMesh(10, 20, 0.5f, inst, true, false, 50);
  EXPECT_EQ(g2::scissor(), nullptr);
  EXPECT_EQ(g2::viewport().w, g2::gfx::client_width());
  EXPECT_NE(read_file(dir_.file("Errorlog.txt")).find("mesh or texture is null: 50"),
            std::string::npos);
  set_icon_rect(5, 6, 70, 80);
  ASSERT_NE(g2::scissor(), nullptr);
  EXPECT_EQ(g2::scissor()->w, 70);
  EXPECT_EQ(g2::viewport().h, 80);
  whole_window();
  EXPECT_EQ(g2::scissor(), nullptr);
}

}  // namespace
}  // namespace vdx::test
