// The headless side of drawing: targets and viewports, screenshots, fonts and particles work
// without a display, so game code that asks for sizes, widths and boxes runs in tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/backend.h"
#include "engine/gfx/log.h"
#include "engine/gfx/render.h"

using namespace g2;
namespace fs = std::filesystem;

namespace {
struct Headless : ::testing::Test {
  void SetUp() override {
    set_backend(Backend::Headless);
    set_engine_log_quiet(true);
    gfx::init(640, 480);
    gfx::reset_stats();
  }
  void TearDown() override {
    gfx::shutdown();
    set_engine_log_quiet(false);
  }
};

struct Spark : Particle3DBillboard {
  int left;
  explicit Spark(int life) : left(life) {}
  void update() override {
    m_Y += 1;
    if (--left <= 0) die();
  }
};
}  // namespace

TEST_F(Headless, TargetsAndViewports) {
  TextureMgr tm;
  Texture2D* rt = tm.create_texture2d_rt("RT");
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->width, 640);
  EXPECT_EQ(rt->height, 480);
  EXPECT_TRUE(rt->render_target);
  Texture2D* small = tm.create_texture2d_rt("RT", 64, 32);
  EXPECT_EQ(tm.find_texture("RT"), rt);  // the first of the name
  DepthSurface* ds = tm.create_depth_surface("RTDS", 640, 480);
  set_render_target(small, ds);
  EXPECT_EQ(render_target(), small);
  Rect v = viewport();
  EXPECT_EQ(v.w, 64);
  EXPECT_EQ(v.h, 32);
  set_viewport(10, 10, 20, 20);
  EXPECT_EQ(viewport().x, 10);
  restore_render_target();
  EXPECT_EQ(render_target(), nullptr);
  EXPECT_EQ(viewport().w, 640);  // a new target resets the viewport
  set_viewport(5, 5, 50, 50);
  reset_viewport();
  EXPECT_EQ(viewport().w, 640);
  EXPECT_EQ(viewport().h, 480);
  // A plain texture is no target.
  Image img;
  img.width = img.height = 1;
  img.rgba = {1, 2, 3, 4};
  Texture2D* t = tm.create_texture2d_from_image("t", img);
  set_render_target(t);
  EXPECT_EQ(render_target(), nullptr);
  gfx::set_client_size(800, 600);
  EXPECT_EQ(viewport().w, 800);
  // A broken picture is refused.
  img.rgba.pop_back();
  EXPECT_EQ(tm.create_texture2d_from_image("bad", img), nullptr);
}

// The boxes a particle's quad is cut to: around the texels with some alpha, and around those
// not all zero; empty when there are none; made again with new pixels; unknown for targets.
TEST_F(Headless, TexturesKnowTheBoxesOfWhatTheyShow) {
  struct Texel {
    int x, y;
    uint8_t r, g, b, a;
  };
  struct Case {
    const char* what;
    std::vector<Texel> set;
    Texture2D::Box alpha, ink;
  } cases[] = {
      {"nothing", {}, {}, {}},
      {"one texel", {{2, 1, 9, 0, 0, 9}}, {2, 1, 3, 2}, {2, 1, 3, 2}},
      {"colour without alpha", {{0, 3, 0, 5, 0, 0}, {4, 0, 0, 0, 0, 7}},
       {4, 0, 5, 1}, {0, 0, 5, 4}},
      {"the corners", {{0, 0, 0, 0, 0, 1}, {7, 5, 0, 0, 0, 1}}, {0, 0, 8, 6}, {0, 0, 8, 6}},
  };
  TextureMgr tm;
  for (const Case& c : cases) {
    Image img;
    img.width = 8;
    img.height = 6;
    img.rgba.assign(8 * 6 * 4, 0);
    for (const Texel& t : c.set) {
      uint8_t* p = img.rgba.data() + (size_t(t.y) * 8 + t.x) * 4;
      p[0] = t.r, p[1] = t.g, p[2] = t.b, p[3] = t.a;
    }
    Texture2D* t = tm.create_texture2d_from_image(c.what, img);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->boxes_known) << c.what;
    auto same = [](const Texture2D::Box& a, const Texture2D::Box& b) {
      return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
    };
    EXPECT_TRUE(same(t->alpha_box, c.alpha)) << c.what;
    EXPECT_TRUE(same(t->ink_box, c.ink)) << c.what;
    EXPECT_EQ(t->alpha_box.empty(), c.alpha.x1 == 0) << c.what;
  }
  Texture2D* t = tm.find_texture("nothing");
  Image full;
  full.width = full.height = 2;
  full.rgba.assign(16, 255);
  t->upload(full);
  EXPECT_EQ(t->alpha_box.x1, 2);
  EXPECT_EQ(t->ink_box.y1, 2);
  EXPECT_FALSE(tm.create_texture2d_rt("rt", 16, 16)->boxes_known);
}

TEST_F(Headless, ScreenshotIsAValidPictureOfTheClientSize) {
  fs::path p = fs::temp_directory_path() / ("vdx_headless_shot_" + std::to_string(::getpid()));
  for (const char* ext : {".jpg", ".png"}) {
    std::string f = p.string() + ext;
    ASSERT_TRUE(gfx::save_screenshot(f));
    Image back;
    ASSERT_TRUE(load_image_file(f, back)) << ext;
    EXPECT_EQ(back.width, 640);
    EXPECT_EQ(back.height, 480);
    fs::remove(f);
  }
  EXPECT_EQ(gfx::stats().screenshots, 2u);
  EXPECT_FALSE(gfx::save_screenshot("/nonexistent-dir/x.jpg"));
}

TEST_F(Headless, FontsMeasureWithoutADisplay) {
  FontMgr fm;
  Font* f = fm.shared_font("Latin", 40);
  if (system_font_path().empty()) GTEST_SKIP() << "no system font installed";
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(fm.shared_font("Latin", 40), f);
  EXPECT_EQ(fm.find_font("Latin"), f);
  float w1 = f->text_width(1.0f, "Verdanix");
  EXPECT_GT(w1, 100);
  EXPECT_NEAR(f->text_width(0.5f, "Verdanix"), w1 / 2, 0.01);
  EXPECT_EQ(f->text_width(1.0f, ""), 0);
  // Windows-1252 bytes: "ä" (0xE4) and the euro sign (0x80) have glyphs and widths.
  EXPECT_GT(f->text_width(1.0f, "\xE4"), 5);
  EXPECT_GT(f->text_width(1.0f, "\x80"), 5);
  f->print(0, 0, 1, 1, 0xFFFFFFFF, "Hi there");
  gfx::flush();
  EXPECT_EQ(gfx::stats().texts, 1u);
  EXPECT_EQ(gfx::stats().quads, 7u);  // the blank has no glyph to draw
  EXPECT_EQ(fm.create_font("VerFont", "/nonexistent/Verfont.g2f", 40), nullptr);
  // Our game font file is any TrueType file under the game's name.
  EXPECT_NE(fm.create_font("VerFont", system_font_path(), 40), nullptr);
}

TEST_F(Headless, ParticlesLiveDieAndDraw) {
  Particles3D ps;
  ps.add(std::make_unique<Spark>(1));
  ps.add(std::make_unique<Spark>(3));
  auto* sorted = new Spark(5);
  sorted->m_Sorted = true;
  sorted->blend[1] = 1;
  ps.add(std::unique_ptr<Particle3D>(sorted));
  ps.add(nullptr);
  EXPECT_EQ(ps.count(), 3u);
  ps.update();
  EXPECT_EQ(ps.count(), 2u);
  EXPECT_FLOAT_EQ(sorted->m_Y, 1.0f);
  set_blend_mode(BlendMode::Additive);
  ps.render();
  gfx::flush();
  EXPECT_EQ(gfx::stats().particles, 2u);
  EXPECT_EQ(blend_mode(), BlendMode::Additive);  // the mode in force before comes back
  set_blend_mode(BlendMode::Normal);
  // Two blend records: two calls.
  EXPECT_EQ(gfx::stats().draw_calls, 2u);
  ps.update();
  ps.update();
  EXPECT_EQ(ps.count(), 1u);
}

// A depth-sorted mix of textures and blends draws one call per run of a blend record, not one
// per change of texture or blend: the order-free additive ones are gathered after the rest.
TEST_F(Headless, AMixOfParticlesDrawsInAFewCalls) {
  std::vector<Texture2D> texs(20);
  Particles3D ps;
  for (int i = 0; i < 2000; ++i) {
    auto p = std::make_unique<Particle3DBillboard>();
    p->m_Sorted = true;
    p->m_Z = float((i * 7919) % 2000) / 100;
    const bool alpha_blended = i % 3 == 0;
    // The alpha-blended kinds use a few textures, the additive ones all.
    p->texture = &texs[size_t(alpha_blended ? i % 10 : i % 20)];
    if (alpha_blended) {
      const uint8_t alpha[4] = {5, 6, 5, 6};
      std::copy(alpha, alpha + 4, p->blend);
    }
    ps.add(std::move(p));
  }
  gfx::flush();
  gfx::reset_stats();
  ps.render();
  gfx::flush();
  EXPECT_EQ(gfx::stats().particles, 2000u);
  EXPECT_EQ(gfx::stats().quads, 2000u);
  // The alpha run in depth order with its 10 textures is one call; the additive ones, gathered
  // by texture, fill a call with 16 textures and a second with the other 4.
  EXPECT_EQ(gfx::stats().draw_calls, 3u);
  EXPECT_TRUE(depth_write());  // left as it was
}

TEST_F(Headless, CameraAndTransforms) {
  Camera& c = main_camera();
  c.set_perspective(1.0f, 640.0f / 480, 1.0f, 500.0f);
  c.set_view({4, 10, 4}, {4, 10, 20});
  EXPECT_EQ(transforms.applied_view(), c.view());
  EXPECT_EQ(transforms.applied_proj(), c.proj());
  transforms.W[0] = Mat4::translation(1, 2, 3);
  EXPECT_EQ(transforms.applied_world(), Mat4{});
  transforms.apply_w(0);
  EXPECT_EQ(transforms.applied_world().translation_part(), (Vec3{1, 2, 3}));
  // Ahead of the camera along +z lies in front of it.
  Vec3 p = (c.view() * c.proj()).transform_coord({4, 10, 30});
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_GT(p.z, 0);
  EXPECT_LT(p.z, 1);
}

// 2D quads of one texture share a call when nothing drawn between them covers them; an
// overlap, a mesh-free world quad or a state change keeps the order as called.
TEST_F(Headless, TwoDimensionalQuadsJoinEarlierCallsOnlyWhereNothingOverlaps) {
  TextureMgr tm;
  Image px;
  px.width = px.height = 1;
  px.rgba = {255, 255, 255, 255};
  Texture2D* a = tm.create_texture2d_from_image("A", px);
  Texture2D* b = tm.create_texture2d_from_image("B", px);
  struct Quad {
    float x, y, w;
    Texture2D* tex;
  };
  struct Case {
    const char* what;
    std::vector<Quad> quads;
    uint64_t calls;
  };
  const Vec3 world[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const Case cases[] = {
      {"a row of slots with their labels", {{0, 0, 10, a}, {0, 0, 4, b}, {10, 0, 10, a}, {10, 0, 4, b}}, 2},
      {"edges that only touch", {{0, 0, 10, a}, {10, 0, 10, b}, {20, 0, 10, a}}, 2},
      {"a label under the next slot", {{0, 0, 10, a}, {0, 0, 4, b}, {2, 2, 10, a}}, 3},
      {"an overlap further back", {{0, 0, 10, a}, {0, 0, 4, b}, {30, 0, 4, b}, {30, 30, 4, nullptr}, {1, 1, 2, a}}, 4},
      {"a world quad between", {{0, 0, 10, a}, {0, 0, 0, nullptr}, {50, 50, 10, a}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gfx::reset_stats();
    for (const Quad& q : c.quads) {
      if (q.w == 0) render3d::draw_quad(world, 0xFFFFFFFF, nullptr);
      else render2d::draw_rect(q.x, q.y, q.w, q.w, 0xFFFFFFFF, q.tex);
    }
    gfx::flush();
    EXPECT_EQ(gfx::stats().draw_calls, c.calls);
    EXPECT_EQ(gfx::stats().quads, c.quads.size());
  }
  // A state change between two quads of one texture: two calls.
  gfx::reset_stats();
  render2d::draw_rect(0, 0, 10, 10, 0xFFFFFFFF, a);
  set_blend_mode(BlendMode::Additive);
  render2d::draw_rect(40, 0, 10, 10, 0xFFFFFFFF, a);
  set_blend_mode(BlendMode::Normal);
  gfx::flush();
  EXPECT_EQ(gfx::stats().draw_calls, 2u);
}
