// Draws a small scene with the real backend (under a virtual display with Mesa's software
// renderer) and reads the pixels back: a lit textured cube, an unlit one, a skinned quad posed
// at an animation frame, a 2D textured rectangle and a line of text.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/gfx/image.h"
#include "engine/gfx/log.h"
#include "engine/gfx/render.h"
#include "support/gl_context.h"
#include "shell/xmesh_loader.h"

using namespace g2;
namespace fs = std::filesystem;

namespace {

constexpr int kSize = 128;

Image solid(uint8_t r, uint8_t g, uint8_t b) {
  Image img;
  img.width = img.height = 4;
  for (int i = 0; i < 16; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, 255});
  return img;
}

// A unit quad skinned to one bone, and an animation "Move" that carries the bone 2 to the right
// over 10 frames.
MeshData skinned_quad() {
  MeshData d;
  d.nodes.push_back({-1, "Root", Mat4{}});
  d.nodes.push_back({0, "B", Mat4::translation(0, -3, 0)});
  MeshGeom g;
  g.node = 0;
  g.skin = 0;
  const Vec3 p[4] = {{-0.5f, -3.5f, 0}, {-0.5f, -2.5f, 0}, {0.5f, -2.5f, 0}, {0.5f, -3.5f, 0}};
  for (int i = 0; i < 4; ++i) {
    MeshVertex v;
    v.position = p[i];
    v.normal = {0, 0, -1};
    v.uv = {float(i == 2 || i == 3), float(i == 0 || i == 3)};
    g.vertices.push_back(v);
  }
  g.triangles = {{{0, 1, 2}, 0}, {{0, 2, 3}, 0}};
  d.geoms.push_back(g);
  MeshSkin s;
  s.geom = 0;
  // Vertices in bone space: the offset undoes the bone's rest place.
  s.bones.push_back({1, Mat4::translation(0, 3, 0)});
  s.weights.assign(4, {{0, 1.0f}});
  d.skins.push_back(s);
  MeshAnim a;
  a.name = "Move";
  a.frame_count = 11;
  AnimTrack t;
  t.node = 1;
  for (uint32_t f = 0; f <= 10; ++f) t.keys.push_back({{1, 1, 1}, {}, {0.2f * float(f), -3, 0}});
  a.tracks.push_back(t);
  d.anims.push_back(a);
  d.materials.push_back({"Default", {0, 0, 0, 0}});
  return d;
}

struct Px {
  uint8_t r, g, b;
};
Px at(const Image& img, int x, int y) {
  const uint8_t* p = img.rgba.data() + (size_t(y) * img.width + x) * 4;
  return {p[0], p[1], p[2]};
}

// Window pixel of a point of the plane z = 0 seen by the camera below.
int px_x(float x, float z = 0) { return int(std::lround(kSize / 2 + x / (std::tan(0.5f) * (10 + z)) * kSize / 2)); }
int px_y(float y, float z = 0) { return int(std::lround(kSize / 2 - y / (std::tan(0.5f) * (10 + z)) * kSize / 2)); }

}  // namespace

TEST(GlScene, DrawsIntoARenderTargetAndTheWindow) {
  GlContext glc;
  REQUIRE_DISPLAY(glc, kSize, kSize);
  set_engine_log_quiet(true);
  vdx::register_xmesh_loader();
  {
    TextureMgr tm;
    MeshMgr mm;
    FontMgr fm;
    Texture2D* red = tm.create_texture2d_from_image("red", solid(255, 0, 0), 8);
    Texture2D* green = tm.create_texture2d_from_image("green", solid(0, 255, 0));
    Texture2D* blue = tm.create_texture2d_from_image("blue", solid(0, 0, 255));
    Texture2D* rt = tm.create_texture2d_rt("RT");
    DepthSurface* ds = tm.create_depth_surface("RTDS", kSize, kSize);
    ASSERT_TRUE(red && green && blue && rt && ds);
    EXPECT_EQ(rt->width, kSize);
    Mesh* cube = mm.create_mesh_from_file(
        "cube.x", std::string(VDX_SOURCE_DIR) + "/tests/gfx/fixtures/cube.x");
    ASSERT_NE(cube, nullptr);
    Mesh* sq = mm.create_mesh_from_data("quad", skinned_quad());
    Font* font = fm.shared_font("Latin", 40);
    ASSERT_NE(font, nullptr);

    set_render_target(rt, ds);
    gfx::reset_stats();
    gfx::clear(true, 0xFF000000, true, 1.0f);
    set_depth_test(true);
    Camera cam;
    cam.set_perspective(1.0f, 1.0f, 1.0f, 500.0f);
    cam.set_view({0, 0, -10}, {0, 0, 0});

    set_point_light(0, 0xFFFFFFFF, 20.0f, {-3, 0, -5});
    enable_light(0, true);
    set_ambient(0xFF404040);
    MeshInst* lit = cube->instance_create();
    lit->materials[0].diffuse = red;
    transforms.W[0] = Mat4::world({1, 1, 1}, {0, 0, 0}, {-3, 0, 0});
    transforms.apply_w(0);
    lit->render();
    // The same mesh and material without the light: its own light choice.
    enable_light(0, false);
    transforms.W[0] = Mat4::world({1, 1, 1}, {0, 0, 0}, {3, 3, 0});
    transforms.apply_w(0);
    lit->render();
    // And with the light moved out of range: the first cube keeps the light of its own time.
    lights[0].pos = {0, 0, 30};
    enable_light(0, true);
    transforms.W[0] = Mat4{};
    transforms.apply_w(0);
    lit->render();

    MeshInst* q = sq->instance_create();
    q->materials[0].diffuse = blue;
    q->frame_set("Move", 10);
    // Lit by a light of its own in front of where the pose puts it.
    set_ambient(0xFF202020);
    enable_light(0, false);
    set_point_light(1, 0xFFFFFFFF, 10.0f, {2, -3, -2});
    enable_light(1, true);
    transforms.W[0] = Mat4{};
    transforms.apply_w(0);
    q->render();
    // The CPU pose agrees: the box has moved right by 2.
    EXPECT_NEAR(q->bbox().c.x, 2.0f, 1e-4);

    enable_light(1, false);
    set_depth_test(false);
    render2d::draw_rect(8, 96, 24, 24, 0xFFFFFFFF, green);
    font->print(4, 4, 0.5f, 0.5f, 0xFFFFFFFF, "Verdanix");
    gfx::flush();
    EXPECT_EQ(gfx::stats().instances, 4u);
    // The lit cube, the two cubes no light reaches in one call, the skinned quad, the
    // rectangle, the text.
    EXPECT_EQ(gfx::stats().draw_calls, 5u);

    Image img = gfx::read_pixels();
    ASSERT_EQ(img.width, kSize);
    ASSERT_EQ(img.height, kSize);
    save_png((fs::temp_directory_path() / "vdx_gfx_scene.png").string(), img);

    // The lit cube's front face: red, brighter than ambient alone.
    Px c1 = at(img, px_x(-3, -1), px_y(0, -1));
    EXPECT_GT(c1.r, 200);
    EXPECT_LT(c1.g, 30);
    // The unlit one shows the ambient 0x40 only.
    Px c2 = at(img, px_x(3, -1), px_y(3, -1));
    EXPECT_NEAR(c2.r, 64, 12);
    EXPECT_LT(c2.g, 20);
    Px c3 = at(img, px_x(0, -1), px_y(0, -1));
    EXPECT_NEAR(c3.r, 64, 12);
    // The skinned quad is posed at frame 10: at x = 2, and gone from its rest place.
    Px s1 = at(img, px_x(2), px_y(-3));
    EXPECT_GT(s1.b, 200);
    EXPECT_LT(s1.r, 30);
    Px s0 = at(img, px_x(0), px_y(-3));
    EXPECT_LT(s0.b, 30);
    // The 2D rectangle.
    Px g = at(img, 20, 108);
    EXPECT_GT(g.g, 200);
    EXPECT_LT(g.r, 30);
    // The text: bright pixels where it stands, about as wide as it measures.
    float tw = font->text_width(0.5f, "Verdanix");
    EXPECT_GT(tw, 40);
    int lit_px = 0, right = 0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 98; ++x)
        if (at(img, x, y).r > 128 && at(img, x, y).g > 128) {
          ++lit_px;
          right = std::max(right, x);
        }
    EXPECT_GT(lit_px, 40);
    EXPECT_NEAR(float(right), 4 + tw, 6);
    // Background.
    Px bg = at(img, 64, 40);
    EXPECT_LT(bg.r + bg.g + bg.b, 20);

    // The target drawn into the window, then the window saved as a screenshot.
    restore_render_target();
    gfx::clear(true, 0xFF000000, true, 1.0f);
    render2d::draw_rect(0, 0, kSize, kSize, 0xFFFFFFFF, rt);
    gfx::flush();
    Image win = gfx::read_pixels();
    Px wg = at(win, 20, 108);
    EXPECT_GT(wg.g, 200);  // same way up as the target
    std::string shot = (fs::temp_directory_path() / "vdx_gfx_screen.jpg").string();
    ASSERT_TRUE(gfx::save_screenshot(shot));
    Image back;
    ASSERT_TRUE(load_image_file(shot, back));
    EXPECT_EQ(back.width, kSize);
    EXPECT_EQ(back.height, kSize);
    Px jg = at(back, 20, 108);
    EXPECT_GT(jg.g, 180);
    Px jr = at(back, px_x(-3, -1), px_y(0, -1));
    EXPECT_GT(jr.r, 180);

    // 3D straight into the window: same place, same faces kept.
    gfx::clear(true, 0xFF000000, true, 1.0f);
    set_depth_test(true);
    set_point_light(0, 0xFFFFFFFF, 20.0f, {-3, 0, -5});
    enable_light(0, true);
    set_ambient(0xFF404040);
    transforms.W[0] = Mat4::world({1, 1, 1}, {0, 0, 0}, {-3, 0, 0});
    transforms.apply_w(0);
    lit->render();
    Image direct = gfx::read_pixels();
    Px d1 = at(direct, px_x(-3, -1), px_y(0, -1));
    EXPECT_GT(d1.r, 200);
    EXPECT_LT(at(direct, px_x(3, -1), px_y(3, -1)).r, 10);
  }
  gfx::reset_state();
  glc.close();
  set_engine_log_quiet(false);
}

// One wide cube lit by lights of every kind at once: a point light whose reach ends near the
// left edge (far from the middle, so only part of the mesh is in reach), a spot on the right
// and a faint green directional light over all of it.
TEST(GlScene, LightsOfEveryKindInOneDraw) {
  GlContext glc;
  REQUIRE_DISPLAY(glc, kSize, kSize);
  set_engine_log_quiet(true);
  vdx::register_xmesh_loader();
  {
    TextureMgr tm;
    MeshMgr mm;
    Texture2D* white = tm.create_texture2d_from_image("white", solid(255, 255, 255));
    Mesh* cube = mm.create_mesh_from_file(
        "cube.x", std::string(VDX_SOURCE_DIR) + "/tests/gfx/fixtures/cube.x");
    ASSERT_NE(cube, nullptr);
    gfx::reset_state();
    gfx::clear(true, 0xFF000000, true, 1.0f);
    set_depth_test(true);
    Camera cam;
    cam.set_perspective(1.0f, 1.0f, 1.0f, 500.0f);
    cam.set_view({0, 0, -10}, {0, 0, 0});
    set_ambient(0xFF404040);
    Light& p = lights[0];
    p = Light{};
    p.color = 0xFFFFFFFF;
    p.pos = {-6, 0, -1.5f};
    p.range = 3;
    Light& s = lights[1];
    s = Light{};
    s.type = LightType::Spot;
    s.color = 0xFFFFFFFF;
    s.pos = {3, 0, -3};
    s.dir = {0, 0, 1};
    s.range = 5;
    Light& d = lights[2];
    d = Light{};
    d.type = LightType::Directional;
    d.color = 0xFF003000;
    d.dir = {0, 0, 1};
    for (int i = 0; i < 3; ++i) enable_light(i, true);
    MeshInst* c = cube->instance_create();
    c->materials[0].diffuse = white;
    gfx::reset_stats();
    transforms.W[0] = Mat4::scaling(4, 4, 1);
    transforms.apply_w(0);
    c->render();
    gfx::flush();
    EXPECT_EQ(gfx::stats().draw_calls, 1u);
    Image img = gfx::read_pixels();
    ASSERT_EQ(img.width, kSize);
    // Ambient and the green light alone in the middle.
    Px mid = at(img, px_x(0, -1), px_y(0, -1));
    EXPECT_NEAR(mid.r, 64, 6);
    EXPECT_NEAR(mid.g, 64 + 48, 8);
    // The point light's slanting reach at the left edge (about a fifth of full light).
    Px left = at(img, px_x(-3.8f, -1), px_y(0, -1));
    EXPECT_GT(left.r, mid.r + 25);
    EXPECT_LT(left.r, 160);
    // The spot straight on.
    Px right = at(img, px_x(3, -1), px_y(0, -1));
    EXPECT_GT(right.r, 240);
    for (int i = 0; i < 3; ++i) enable_light(i, false);
  }
  gfx::reset_state();
  glc.close();
  set_engine_log_quiet(false);
}

// Draws of one mesh split by their lights are drawn at the place of the first of them, as one
// call would be: a mesh called in between, at exactly the same depth, is still drawn after.
TEST(GlScene, DrawsSplitByTheirLightsKeepTheirPlace) {
  GlContext glc;
  REQUIRE_DISPLAY(glc, kSize, kSize);
  set_engine_log_quiet(true);
  vdx::register_xmesh_loader();
  {
    TextureMgr tm;
    MeshMgr mm;
    Texture2D* red = tm.create_texture2d_from_image("red", solid(255, 0, 0));
    Texture2D* green = tm.create_texture2d_from_image("green", solid(0, 255, 0));
    const std::string path = std::string(VDX_SOURCE_DIR) + "/tests/gfx/fixtures/cube.x";
    Mesh* a = mm.create_mesh_from_file("a", path);
    Mesh* b = mm.create_mesh_from_file("b", path);
    ASSERT_TRUE(a && b);
    gfx::reset_state();
    gfx::reset_stats();
    gfx::clear(true, 0xFF000000, true, 1.0f);
    set_depth_test(true);
    Camera cam;
    cam.set_perspective(1.0f, 1.0f, 1.0f, 500.0f);
    cam.set_view({0, 0, -10}, {0, 0, 0});
    set_ambient(0xFF808080);
    MeshInst* ra = a->instance_create();
    ra->materials[0].diffuse = red;
    MeshInst* gb = b->instance_create();
    gb->materials[0].diffuse = green;
    transforms.W[0] = Mat4::translation(-3, 0, 0);
    transforms.apply_w(0);
    ra->render();
    transforms.W[0] = Mat4::translation(3, 0, 0);
    transforms.apply_w(0);
    gb->render();
    set_point_light(0, 0xFF404040, 4, {3, 0, -3});
    enable_light(0, true);
    ra->render();  // the same place as the green one, lit: a call of its own
    enable_light(0, false);
    gfx::flush();
    EXPECT_EQ(gfx::stats().draw_calls, 3u);
    Image img = gfx::read_pixels();
    ASSERT_EQ(img.width, kSize);
    Px left = at(img, px_x(-3, -1), px_y(0, -1));
    EXPECT_GT(left.r, 100);
    Px right = at(img, px_x(3, -1), px_y(0, -1));
    EXPECT_GT(right.g, 100);
    EXPECT_LT(right.r, 20);
  }
  gfx::reset_state();
  glc.close();
  set_engine_log_quiet(false);
}
