// Render states on the real backend: blending modes and records, scissor, viewport-bound
// clears, depth test, the distortion post-process and billboard particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/gfx/image.h"
#include "engine/gfx/log.h"
#include "engine/gfx/render.h"
#include "support/gl_context.h"
#include "shell/xmesh_loader.h"

using namespace g2;

namespace {

constexpr int kW = 64, kH = 64;

struct Px {
  int r, g, b, a;
};
Px at(const Image& img, int x, int y) {
  const uint8_t* p = img.rgba.data() + (size_t(y) * img.width + x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

class GlStates : public ::testing::Test {
 protected:
  static GlContext glc;
  static bool opened;
  TextureMgr tm;
  Texture2D* rt = nullptr;
  DepthSurface* ds = nullptr;

  static void SetUpTestSuite() {
    if (std::getenv("DISPLAY")) opened = glc.open(kW, kH);
  }
  static void TearDownTestSuite() {
    if (opened) glc.close();
  }
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: drawing test skipped";
    ASSERT_TRUE(opened);
    set_engine_log_quiet(true);
    gfx::reset_state();
    rt = tm.create_texture2d_rt("RT");
    ds = tm.create_depth_surface("RTDS", kW, kH);
    set_render_target(rt, ds);
    gfx::clear(true, 0xFF000000, true, 1.0f);
  }
  void TearDown() override {
    restore_render_target();
    gfx::reset_state();
    set_engine_log_quiet(false);
  }
};
GlContext GlStates::glc;
bool GlStates::opened = false;

}  // namespace

TEST_F(GlStates, BlendModes) {
  primitives2d::draw_rect(0, 0, 64, 64, 0xFF404040);
  // Normal: half of the red over the grey.
  set_blend_mode(BlendMode::Normal);
  primitives2d::draw_rect(0, 0, 16, 16, 0x80FF0000);
  // Additive: red added at its alpha.
  set_blend_mode(BlendMode::Additive);
  primitives2d::draw_rect(16, 0, 16, 16, 0x80FF0000);
  // Off: the colour replaces what is there.
  set_blend_mode(BlendMode::Disabled);
  primitives2d::draw_rect(32, 0, 16, 16, 0x80FF0000);
  // By numbers: one, one.
  set_blend_factors(2, 2, 2, 2);
  primitives2d::draw_rect(48, 0, 16, 16, 0xFF202020);
  Image img = gfx::read_pixels();
  Px n = at(img, 8, 8), a = at(img, 24, 8), d = at(img, 40, 8), f = at(img, 56, 8);
  EXPECT_NEAR(n.r, 160, 4);
  EXPECT_NEAR(n.g, 32, 4);
  EXPECT_NEAR(a.r, 64 + 128, 4);
  EXPECT_NEAR(a.g, 64, 4);
  EXPECT_EQ(d.r, 255);
  EXPECT_EQ(d.g, 0);
  EXPECT_NEAR(f.g, 0x60, 3);
}

TEST_F(GlStates, ScissorViewportAndClear) {
  // A clear covers the viewport only.
  set_viewport(0, 0, 32, 32);
  gfx::clear(true, 0xFF00FF00, false);
  reset_viewport();
  Rect sc{40, 40, 10, 10};
  set_scissor(&sc);
  primitives2d::draw_rect(0, 0, 64, 64, 0xFF0000FF);
  set_scissor(nullptr);
  // 2D coordinates stay window pixels inside a viewport.
  set_viewport(32, 0, 32, 32);
  primitives2d::draw_rect(40, 8, 8, 8, 0xFFFF0000);
  reset_viewport();
  Image img = gfx::read_pixels();
  EXPECT_EQ(at(img, 10, 10).g, 255);
  EXPECT_EQ(at(img, 50, 10).g, 0);
  EXPECT_EQ(at(img, 45, 45).b, 255);
  EXPECT_EQ(at(img, 30, 45).b, 0);
  EXPECT_EQ(at(img, 44, 12).r, 255);
  EXPECT_EQ(at(img, 52, 12).r, 0);
}

TEST_F(GlStates, DepthTest) {
  Camera c;
  c.set_perspective(1.0f, 1.0f, 1.0f, 100.0f);
  c.set_view({0, 0, -10}, {0, 0, 0});
  set_depth_test(true);
  const Vec3 near_q[4] = {{-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}};
  const Vec3 far_q[4] = {{-2, 2, 1}, {2, 2, 1}, {2, -2, 1}, {-2, -2, 1}};
  render3d::draw_quad(near_q, 0xFFFF0000, nullptr);
  render3d::draw_quad(far_q, 0xFF0000FF, nullptr);  // behind: hidden where the red is
  set_depth_test(false);
  const Vec3 top_q[4] = {{-0.3f, 0.3f, 5}, {0.3f, 0.3f, 5}, {0.3f, -0.3f, 5}, {-0.3f, -0.3f, 5}};
  render3d::draw_quad(top_q, 0xFF00FF00, nullptr);  // farthest, but drawn over all
  Image img = gfx::read_pixels();
  Px centre = at(img, 32, 32);
  EXPECT_EQ(centre.g, 255);
  Px ring = at(img, 32, 26);
  EXPECT_EQ(ring.r, 255);
  EXPECT_EQ(ring.b, 0);
  Px edge = at(img, 32, 23);
  EXPECT_EQ(edge.b, 255);
}

TEST_F(GlStates, DistortionWithFlatMapsCopies) {
  primitives2d::draw_rect(0, 0, 32, 64, 0xFFFF0000);
  primitives2d::draw_rect(32, 0, 32, 64, 0xFF0000FF);
  Texture2D* out = tm.create_texture2d_rt("RT2");
  Image flat;
  flat.width = flat.height = 2;
  for (int i = 0; i < 4; ++i) flat.rgba.insert(flat.rgba.end(), {128, 128, 255, 255});
  Texture2D* nm = tm.create_texture2d_from_image("flat", flat);
  postprocess::effect_distort_map2(rt, out, nm, nm, 10, {0.3f, 0.1f}, {0.2f, -0.4f});
  set_render_target(out);
  Image img = gfx::read_pixels();
  EXPECT_GT(at(img, 10, 10).r, 240);
  EXPECT_GT(at(img, 54, 50).b, 240);
  // A map that pushes right: each pixel shows the one 2 x amount to its right.
  Image push;
  push.width = push.height = 2;
  for (int i = 0; i < 4; ++i) push.rgba.insert(push.rgba.end(), {255, 128, 255, 255});
  Texture2D* pm = tm.create_texture2d_from_image("push", push);
  postprocess::effect_distort_map2(rt, out, pm, pm, 8, {0, 0}, {0, 0});
  img = gfx::read_pixels();
  EXPECT_GT(at(img, 20, 10).b, 200);
  EXPECT_GT(at(img, 10, 10).r, 200);
}

TEST_F(GlStates, SpotAndPointLightsPerDraw) {
  // A white wall of two triangles facing the camera, 8 x 8 at z = 0.
  MeshData d;
  d.nodes.push_back({-1, "W", Mat4{}});
  MeshGeom g;
  g.node = 0;
  const Vec3 p[4] = {{-4, -4, 0}, {-4, 4, 0}, {4, 4, 0}, {4, -4, 0}};
  for (const Vec3& q : p) {
    MeshVertex v;
    v.position = q;
    v.normal = {0, 0, -1};
    g.vertices.push_back(v);
  }
  g.triangles = {{{0, 1, 2}, 0}, {{0, 2, 3}, 0}};
  d.geoms.push_back(g);
  MeshMgr mm;
  MeshInst* wall = mm.create_mesh_from_data("wall", d)->instance_create();
  Camera c;
  c.set_perspective(1.0f, 1.0f, 1.0f, 100.0f);
  c.set_view({0, 0, -8}, {0, 0, 0});
  set_ambient(0xFF000000);
  Light& l = lights[1];
  l.type = LightType::Spot;
  l.color = 0xFFFFFFFF;
  l.pos = {0, 0, -4};
  l.dir = {0, 0, 1};
  l.range = 20;
  l.theta = 0.2f;
  l.phi = 0.4f;
  l.enabled = true;
  wall->render();
  Image img = gfx::read_pixels();
  EXPECT_GT(at(img, 32, 32).r, 200);  // inside the cone
  EXPECT_LT(at(img, 32, 8).r, 10);    // outside it
  // A point light with linear attenuation: dimmer farther away, nothing beyond its range.
  gfx::clear(true, 0xFF000000, true, 1.0f);
  l.type = LightType::Point;
  l.pos = {-4, 0, -1};
  l.range = 6;
  l.att0 = 0;
  l.att1 = 1;
  wall->render();
  img = gfx::read_pixels();
  Px nearp = at(img, 8, 32), mid = at(img, 24, 32), far = at(img, 60, 32);
  EXPECT_GT(nearp.r, mid.r);
  EXPECT_GT(mid.r, 5);
  EXPECT_EQ(far.r, 0);
}

TEST_F(GlStates, CullingFollowsWindingInTargetsAndTheWindow) {
  // Two quads: the left wound clockwise as the camera sees it (front), the right the other way.
  MeshData d;
  d.nodes.push_back({-1, "Q", Mat4{}});
  MeshGeom g;
  g.node = 0;
  const Vec3 p[8] = {{-3, -1, 0}, {-3, 1, 0}, {-1, 1, 0}, {-1, -1, 0},
                     {1, -1, 0},  {3, -1, 0}, {3, 1, 0},  {1, 1, 0}};
  for (const Vec3& q : p) {
    MeshVertex v;
    v.position = q;
    v.normal = {0, 0, -1};
    g.vertices.push_back(v);
  }
  g.triangles = {{{0, 1, 2}, 0}, {{0, 2, 3}, 0}, {{4, 5, 6}, 0}, {{4, 6, 7}, 0}};
  d.geoms.push_back(g);
  MeshMgr mm;
  MeshInst* q = mm.create_mesh_from_data("q", d)->instance_create();
  for (bool window : {false, true}) {
    if (window) restore_render_target();
    for (bool two_sided : {false, true}) {
      gfx::clear(true, 0xFF000000, true, 1.0f);
      Camera c;
      c.set_perspective(1.0f, 1.0f, 1.0f, 100.0f);
      c.set_view({0, 0, -8}, {0, 0, 0});
      set_ambient(0xFFFFFFFF);
      q->materials[0].two_sided = two_sided;
      q->render();
      Image img = gfx::read_pixels();
      EXPECT_GT(at(img, 16, 32).r, 200) << window << two_sided;
      EXPECT_EQ(at(img, 48, 32).r > 200, two_sided) << window << two_sided;
    }
  }
}

TEST_F(GlStates, NormalMapsBendTheLight) {
  vdx::register_xmesh_loader();
  MeshMgr mm;
  Mesh* cube = mm.create_mesh_from_file(
      "cube.x", std::string(VDX_SOURCE_DIR) + "/tests/gfx/fixtures/cube.x");
  ASSERT_NE(cube, nullptr);
  MeshInst* in = cube->instance_create();
  auto map = [&](uint8_t r, uint8_t g, uint8_t b) {
    Image m;
    m.width = m.height = 2;
    for (int i = 0; i < 4; ++i) m.rgba.insert(m.rgba.end(), {r, g, b, 255});
    return tm.create_texture2d_from_image("n" + std::to_string(r), m);
  };
  Camera c;
  c.set_perspective(1.0f, 1.0f, 1.0f, 100.0f);
  c.set_view({0, 0, -8}, {0, 0, 0});
  set_ambient(0xFF000000);
  set_point_light(0, 0xFFFFFFFF, 50, {0, 0, -6});
  enable_light(0, true);
  int lit[3];
  Texture2D* maps[3] = {nullptr, map(128, 128, 255), map(255, 128, 128)};
  for (int i = 0; i < 3; ++i) {
    gfx::clear(true, 0xFF000000, true, 1.0f);
    in->materials[0].normals = maps[i];
    in->render();
    lit[i] = at(gfx::read_pixels(), 32, 32).r;
  }
  EXPECT_GT(lit[0], 200);
  EXPECT_NEAR(lit[1], lit[0], 6);  // a flat map changes nothing
  EXPECT_LT(lit[2], 40);          // a map along the tangent turns the face from the light
}

TEST_F(GlStates, RectanglesCroppedMirroredTurnedAndScaled) {
  // Left half red, right half green.
  Image two;
  two.width = 4;
  two.height = 1;
  two.rgba = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  Texture2D* t = tm.create_texture2d_from_image("two", two);
  render2d::Opts mirror;
  mirror.mirror_x = true;
  render2d::draw_rect(0, 0, 32, 16, 0xFFFFFFFF, t, mirror);  // green left, red right
  render2d::Opts crop;
  crop.u0 = 0.75f;  // the green texels alone
  render2d::draw_rect(32, 0, 32, 16, 0xFFFFFFFF, t, crop);
  // A 40 x 8 bar turned a quarter round its centre (32, 40) stands 8 wide and 40 tall.
  render2d::Opts turn;
  turn.rotation = 1.5707964f;
  render2d::draw_rect(12, 36, 40, 8, 0xFF0000FF, nullptr, turn);
  // Scaled to half about its centre (8, 56): covers 4..12 only; tinted to half.
  render2d::Opts half;
  half.scale_x = half.scale_y = 0.5f;
  render2d::draw_rect(0, 48, 16, 16, 0xFF808080, t, half);
  Image img = gfx::read_pixels();
  EXPECT_GT(at(img, 4, 8).g, 200);
  EXPECT_GT(at(img, 28, 8).r, 200);
  EXPECT_GT(at(img, 36, 8).g, 200);
  EXPECT_LT(at(img, 36, 8).r, 60);
  EXPECT_GT(at(img, 32, 24).b, 200);
  EXPECT_GT(at(img, 32, 56).b, 200);
  EXPECT_EQ(at(img, 20, 40).b, 0);
  EXPECT_NEAR(at(img, 6, 56).r, 128, 8);
  EXPECT_EQ(at(img, 2, 56).r, 0);
}

TEST_F(GlStates, BillboardParticlesFaceTheCamera) {
  Camera c;
  c.set_perspective(1.0f, 1.0f, 1.0f, 100.0f);
  c.set_view({0, 0, -10}, {0, 0, 0});
  Particles3D ps;
  auto p = std::make_unique<Particle3DBillboard>();
  p->m_Scale = 3;
  p->m_Color = 0xFF00FF00;
  p->m_Rotation = 0.7f;
  ps.add(std::move(p));
  ps.render();
  Image img = gfx::read_pixels();
  EXPECT_GT(at(img, 32, 32).g, 200);
  EXPECT_EQ(at(img, 2, 2).g, 0);
}

// Gathered into one draw, particles of different textures keep their depth order under the
// alpha blend, and an additive one still adds.
TEST_F(GlStates, MixedParticlesKeepTheirDepthOrder) {
  Camera c;
  c.set_perspective(1.0f, 1.0f, 1.0f, 100.0f);
  c.set_view({0, 0, -10}, {0, 0, 0});
  auto solid = [&](const char* name, uint8_t r, uint8_t g, uint8_t b) {
    Image img;
    img.width = img.height = 4;
    img.rgba.resize(64);
    for (size_t i = 0; i < 64; i += 4) {
      img.rgba[i] = r;
      img.rgba[i + 1] = g;
      img.rgba[i + 2] = b;
      img.rgba[i + 3] = 255;
    }
    return tm.create_texture2d_from_image(name, img);
  };
  Texture2D* red = solid("red", 255, 0, 0);
  Texture2D* blue = solid("blue", 0, 0, 255);
  Texture2D* green = solid("green", 0, 255, 0);
  Particles3D ps;
  auto add = [&](Texture2D* t, float x, float z, bool alpha) {
    auto p = std::make_unique<Particle3DBillboard>();
    p->texture = t;
    p->m_X = x;
    p->m_Z = z;
    p->m_Scale = 4;
    p->m_Sorted = true;
    if (alpha) {
      const uint8_t a[4] = {5, 6, 5, 6};
      std::copy(a, a + 4, p->blend);
    }
    ps.add(std::move(p));
  };
  add(red, 0, -1, true);   // near, added first
  add(blue, 0, 2, true);   // far
  add(green, 0, 0, false);  // between them, additive
  gfx::clear(true, 0xFF000000, true, 1.0f);
  gfx::reset_stats();
  ps.render();
  Image img = gfx::read_pixels();
  EXPECT_EQ(gfx::stats().draw_calls, 2u);
  const auto mid = at(img, 32, 32);
  EXPECT_GT(mid.r, 200);  // the near red over the far blue
  EXPECT_LT(mid.b, 40);
  EXPECT_GT(mid.g, 200);  // and the green added
}

// A particle's quad is cut to the part of its texture its blend can show, so that no pixel
// that changes nothing is shaded: the picture stays the one the whole quad gives, large and
// small, turned, under the alpha blend and an additive one; a texture with nothing to show
// under its blend draws nothing.
TEST_F(GlStates, CutParticlesDrawWhatTheWholeQuadDraws) {
  Camera c;
  c.set_perspective(1.0f, 1.0f, 1.0f, 100.0f);
  c.set_view({0, 0, -10}, {0, 0, 0});
  // A blob off the centre, with soft edges, on a clear texture.
  Image blob;
  blob.width = blob.height = 16;
  blob.rgba.assign(16 * 16 * 4, 0);
  for (int y = 2; y < 7; ++y)
    for (int x = 9; x < 14; ++x) {
      uint8_t* p = blob.rgba.data() + (size_t(y) * 16 + x) * 4;
      const bool edge = y == 2 || y == 6 || x == 9 || x == 13;
      p[0] = 255, p[1] = 160, p[2] = 40, p[3] = edge ? 90 : 230;
    }
  Texture2D* t = tm.create_texture2d_from_image("blob", blob, 0);
  ASSERT_TRUE(t->boxes_known);
  ASSERT_EQ(t->alpha_box.x0, 9);
  struct Case {
    const char* what;
    uint8_t blend[4];
    float scale, turn;
  } cases[] = {
      {"alpha, large", {5, 6, 5, 6}, 7, 0},
      {"alpha, large, turned", {5, 6, 5, 6}, 7, 0.7f},
      {"alpha, small, turned", {5, 6, 5, 6}, 1.5f, 2.1f},
      {"additive, large, turned", {3, 2, 3, 2}, 7, 4.0f},
      {"additive, small", {3, 2, 3, 2}, 1.5f, 0},
  };
  auto draw = [&](const Case& k, Texture2D* tex) {
    gfx::clear(true, 0xFF202020, true, 1.0f);
    Particles3D ps;
    auto p = std::make_unique<Particle3DBillboard>();
    p->texture = tex;
    p->m_X = 0.3f;
    p->m_Scale = k.scale;
    p->m_Rotation = k.turn;
    std::copy(k.blend, k.blend + 4, p->blend);
    ps.add(std::move(p));
    ps.render();
    return gfx::read_pixels();
  };
  for (const Case& k : cases) {
    const Image cut = draw(k, t);
    t->boxes_known = false;  // the whole quad
    const Image whole = draw(k, t);
    t->boxes_known = true;
    int lit = 0, worst = 0;
    for (size_t i = 0; i < cut.rgba.size(); i += 4) {
      if (whole.rgba[i] != 0x20) ++lit;
      for (size_t ch = 0; ch < 3; ++ch)
        worst = std::max(worst, std::abs(int(cut.rgba[i + ch]) - int(whole.rgba[i + ch])));
    }
    EXPECT_GT(lit, 0) << k.what;
    EXPECT_LE(worst, 2) << k.what;
  }
  // Upright, the blob shows where it sits in the texture: right of the centre and above it.
  const Image up = draw(cases[0], t);
  double sx = 0, sy = 0, n = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (at(up, x, y).r > 0x20) sx += x, sy += y, ++n;
  ASSERT_GT(n, 0);
  EXPECT_GT(sx / n, kW / 2 + 2);
  EXPECT_LT(sy / n, kH / 2 - 2);
  // Colour without alpha: nothing under the alpha blend, the colour under the additive one.
  Image ghost = blob;
  for (size_t i = 3; i < ghost.rgba.size(); i += 4) ghost.rgba[i] = 0;
  Texture2D* g = tm.create_texture2d_from_image("ghost", ghost);
  gfx::reset_stats();
  const Image none = draw(cases[0], g);
  EXPECT_EQ(gfx::stats().particles, 0u);
  for (size_t i = 0; i < none.rgba.size(); i += 4) ASSERT_EQ(none.rgba[i], 0x20) << i / 4;
  const Image added = draw(cases[3], g);
  int brighter = 0;
  for (size_t i = 0; i < added.rgba.size(); i += 4) brighter += added.rgba[i] > 0x20;
  EXPECT_GT(brighter, 0);
}

Image checker_image(int side) {
  Image img;
  img.width = img.height = side;
  img.rgba.resize(size_t(side) * side * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      uint8_t* p = img.rgba.data() + (size_t(y) * side + x) * 4;
      p[0] = p[1] = p[2] = (x + y) % 2 ? 255 : 0;
      p[3] = 255;
    }
  return img;
}

// A texture loaded with a mip chain and drawn small shows the average of its pixels (a chain
// left unbuilt samples black), also after its pixels were replaced; sizes that halve evenly
// and one that does not.
TEST_F(GlStates, SmallerLevelsFollowThePixels) {
  for (int side : {64, 48}) {
    SCOPED_TRACE(side);
    gfx::clear(true, 0xFF000000, true, 1.0f);
    Image red = checker_image(side);
    for (size_t i = 0; i < red.rgba.size(); i += 4) {
      red.rgba[i] = 255;
      red.rgba[i + 1] = red.rgba[i + 2] = 0;
    }
    Texture2D* mipped =
        tm.create_texture2d_from_image("mipped" + std::to_string(side), checker_image(side), 0);
    ASSERT_NE(mipped, nullptr);
    set_blend_mode(BlendMode::Disabled);
    render2d::draw_rect(0, 0, 4, 4, 0xFFFFFFFF, mipped);
    Image img = gfx::read_pixels();
    EXPECT_NEAR(at(img, 2, 2).r, 128, 12);

    mipped->upload(red);
    render2d::draw_rect(16, 0, 4, 4, 0xFFFFFFFF, mipped);
    img = gfx::read_pixels();
    EXPECT_GT(at(img, 18, 2).r, 240);
    EXPECT_LT(at(img, 18, 2).g, 16);
  }
}

// The chain sent with a picture draws exactly as the one the device builds itself, at every
// size it is drawn at.
TEST_F(GlStates, SentChainDrawsAsTheDevicesOwn) {
  Image noise;
  noise.width = 64;
  noise.height = 32;
  noise.rgba.resize(64 * 32 * 4);
  uint32_t seed = 12345;
  for (uint8_t& b : noise.rgba) {
    seed = seed * 1664525u + 1013904223u;
    b = uint8_t(seed >> 24);
  }
  Texture2D* sent = tm.create_texture2d_from_image("sent", noise, 0);
  Texture2D* built = tm.create_texture2d_from_image("built", noise, 1);
  ASSERT_NE(sent, nullptr);
  ASSERT_NE(built, nullptr);
  built->generate_mipmaps();
  set_blend_mode(BlendMode::Disabled);
  const float sizes[] = {29, 13, 7, 3, 1.5f};
  float x = 0;
  for (float w : sizes) {
    render2d::draw_rect(x, 0, w, w / 2, 0xFFFFFFFF, sent);
    render2d::draw_rect(x, 32, w, w / 2, 0xFFFFFFFF, built);
    x += w + 1;
  }
  Image img = gfx::read_pixels();
  int differ = 0;
  for (int y = 0; y < 16; ++y)
    for (int px = 0; px < kW; ++px) {
      const Px a = at(img, px, y), b = at(img, px, y + 32);
      differ += a.r != b.r || a.g != b.g || a.b != b.b;
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(at(img, 10, 5).r + at(img, 10, 5).g + at(img, 10, 5).b, 0);
}

// Quads that join an earlier call of their texture still land under what was drawn over them.
TEST_F(GlStates, JoinedQuadsKeepWhatCoversWhat) {
  Image px;
  px.width = px.height = 1;
  px.rgba = {255, 255, 255, 255};
  Texture2D* white = tm.create_texture2d_from_image("white", px);
  set_blend_mode(BlendMode::Disabled);
  // Red, green over part of it, red again over the green, and red beside both.
  render2d::draw_rect(0, 0, 32, 32, 0xFFFF0000, white);
  primitives2d::draw_rect(16, 0, 32, 32, 0xFF00FF00);
  render2d::draw_rect(24, 0, 16, 16, 0xFFFF0000, white);
  render2d::draw_rect(0, 40, 16, 16, 0xFFFF0000, white);
  primitives2d::draw_rect(40, 40, 16, 16, 0xFF0000FF);
  set_blend_mode(BlendMode::Normal);
  const Image img = gfx::read_pixels();
  const struct {
    int x, y;
    Px want;
  } cases[] = {{8, 8, {255, 0, 0, 255}},   {20, 8, {0, 255, 0, 255}},  {20, 24, {0, 255, 0, 255}},
               {44, 8, {0, 255, 0, 255}}, {28, 8, {255, 0, 0, 255}},  {8, 48, {255, 0, 0, 255}},
               {48, 48, {0, 0, 255, 255}}};
  for (const auto& c : cases) {
    const Px p = at(img, c.x, c.y);
    EXPECT_EQ(p.r, c.want.r) << c.x << "," << c.y;
    EXPECT_EQ(p.g, c.want.g) << c.x << "," << c.y;
    EXPECT_EQ(p.b, c.want.b) << c.x << "," << c.y;
  }
}
