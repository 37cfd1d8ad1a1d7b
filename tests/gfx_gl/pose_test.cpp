// One skinned instance drawn at two poses before a flush: both draws share one instanced call,
// and each must come out at the pose it was drawn with.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/gfx/image.h"
#include "engine/gfx/log.h"
#include "engine/gfx/render.h"
#include "support/gl_context.h"

using namespace g2;

namespace {

constexpr int kSize = 128;

Image solid(uint8_t r, uint8_t g, uint8_t b) {
  Image img;
  img.width = img.height = 4;
  for (int i = 0; i < 16; ++i) img.rgba.insert(img.rgba.end(), {r, g, b, 255});
  return img;
}

// A figure: a skinned body quad on bone "B" and a rigid head quad on the same node, with an
// animation "Walk" that carries the bone 2 to the right over 10 frames. Two bones, so a wrong
// row offset for the second instance reads past the first one's matrices.
MeshData figure() {
  MeshData d;
  d.nodes.push_back({-1, "Root", Mat4{}});
  d.nodes.push_back({0, "B", Mat4{}});
  d.nodes.push_back({0, "C", Mat4{}});
  auto quad = [](float y0, float y1) {
    MeshGeom g;
    const Vec3 p[4] = {{-0.5f, y0, 0}, {-0.5f, y1, 0}, {0.5f, y1, 0}, {0.5f, y0, 0}};
    for (const Vec3& v : p) {
      MeshVertex mv;
      mv.position = v;
      mv.normal = {0, 0, -1};
      g.vertices.push_back(mv);
    }
    g.triangles = {{{0, 1, 2}, 0}, {{0, 2, 3}, 0}};
    return g;
  };
  MeshGeom body = quad(-2.0f, 0.0f);
  body.node = 0;
  body.skin = 0;
  d.geoms.push_back(body);
  MeshGeom head = quad(0.2f, 1.0f);
  head.node = 1;
  d.geoms.push_back(head);
  MeshSkin s;
  s.geom = 0;
  s.bones.push_back({2, Mat4{}});  // unused by the weights, still uploaded
  s.bones.push_back({1, Mat4{}});
  s.weights.assign(4, {{1, 1.0f}});
  d.skins.push_back(s);
  MeshAnim a;
  a.name = "Walk";
  a.frame_count = 11;
  AnimTrack t;
  t.node = 1;
  for (uint32_t f = 0; f <= 10; ++f) t.keys.push_back({{1, 1, 1}, {}, {0.2f * float(f), 0, 0}});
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
int px_x(float x) { return int(std::lround(kSize / 2 + x / (std::tan(0.5f) * 10) * kSize / 2)); }
int px_y(float y) { return int(std::lround(kSize / 2 - y / (std::tan(0.5f) * 10) * kSize / 2)); }

}  // namespace

TEST(GlPose, OneInstanceDrawnAtTwoPosesKeepsBoth) {
  GlContext glc;
  REQUIRE_DISPLAY(glc, kSize, kSize);
  set_engine_log_quiet(true);
  {
    TextureMgr tm;
    MeshMgr mm;
    Texture2D* blue = tm.create_texture2d_from_image("blue", solid(0, 0, 255));
    ASSERT_NE(blue, nullptr);
    Mesh* m = mm.create_mesh_from_data("figure", figure());
    ASSERT_NE(m, nullptr);
    gfx::reset_stats();
    gfx::clear(true, 0xFF000000, true, 1.0f);
    Camera cam;
    cam.set_perspective(1.0f, 1.0f, 1.0f, 500.0f);
    cam.set_view({0, 0, -10}, {0, 0, 0});
    set_ambient(0xFFFFFFFF);
    MeshInst* inst = m->instance_create();
    inst->materials[0].diffuse = blue;
    // Left figure at rest, placed at x = -3; right figure two units along, placed at x = 1.
    const struct {
      float frame, place;
    } draws[] = {{0, -3}, {10, 1}};
    for (const auto& d : draws) {
      inst->frame_set("Walk", d.frame);
      transforms.W[0] = Mat4::translation(d.place, 0, 0);
      transforms.apply_w(0);
      inst->render();
    }
    gfx::flush();
    // Body and head, each one call for both figures.
    EXPECT_EQ(gfx::stats().draw_calls, 2u);
    EXPECT_EQ(gfx::stats().instances, 4u);
    Image img = gfx::read_pixels();
    ASSERT_EQ(img.width, kSize);
    for (float x : {-3.0f, 3.0f}) {
      SCOPED_TRACE(x);
      EXPECT_GT(at(img, px_x(x), px_y(-1.0f)).b, 200) << "body";
      EXPECT_GT(at(img, px_x(x), px_y(0.6f)).b, 200) << "head";
    }
    // Nothing between them, nor where the right figure would stand unposed.
    EXPECT_LT(at(img, px_x(0), px_y(-1.0f)).b, 30);
    EXPECT_LT(at(img, px_x(1), px_y(-1.0f)).b, 30);
  }
  gfx::reset_state();
  glc.close();
}
