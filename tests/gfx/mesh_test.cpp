// Meshes through the manager: posing at named frames on the CPU, node positions, the posed
// box, instances with their own materials, and the headless counting of batched draws.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/backend.h"
#include "engine/gfx/log.h"
#include "engine/gfx/render.h"
#include "shell/xmesh_loader.h"

using namespace g2;

namespace {

std::string fixture_path(const char* n) {
  return std::string(VDX_SOURCE_DIR) + "/tests/gfx/fixtures/" + n;
}

struct MeshFixture : ::testing::Test {
  MeshMgr mgr;
  Mesh* mesh = nullptr;
  void SetUp() override {
    set_backend(Backend::Headless);
    set_engine_log_quiet(true);
    vdx::register_xmesh_loader();
    gfx::init(800, 600);
    gfx::reset_stats();
    mesh = mgr.create_mesh_from_file("skinned.x", fixture_path("skinned.x"));
    ASSERT_NE(mesh, nullptr);
  }
  void TearDown() override {
    gfx::shutdown();
    set_engine_log_quiet(false);
  }
};

void expect_vec(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST_F(MeshFixture, ManagerFindsByNameAndRefusesBadFiles) {
  EXPECT_EQ(mgr.find_mesh("skinned.x"), mesh);
  EXPECT_EQ(mgr.find_mesh("Skinned.x"), nullptr);
  EXPECT_EQ(mgr.create_mesh_from_file("nope.x", fixture_path("nope.x")), nullptr);
  EXPECT_EQ(mgr.create_mesh_from_file("make_fixtures.py", fixture_path("make_fixtures.py")),
            nullptr);
  EXPECT_EQ(mgr.find_mesh("nope.x"), nullptr);
  EXPECT_EQ(mesh->node_index("Bone2"), 2);
  EXPECT_EQ(mesh->node_index("bone2"), -1);
  ASSERT_EQ(mesh->materials.size(), 1u);
}

TEST_F(MeshFixture, InstancesHaveTheirOwnMaterials) {
  MeshInst* a = mesh->instance_create();
  MeshInst* b = mesh->instance_create();
  Texture2D t;
  a->materials[0].diffuse = &t;
  a->materials[0].two_sided = true;
  EXPECT_EQ(b->materials[0].diffuse, nullptr);
  EXPECT_FALSE(b->materials[0].two_sided);
}

TEST_F(MeshFixture, PosesAtNamedFrames) {
  MeshInst* in = mesh->instance_create();
  int b1 = mesh->node_index("Bone1"), b2 = mesh->node_index("Bone2");
  // Rest pose until posed, and for an unknown name.
  expect_vec(in->node_transform(b1).translation_part(), {0, 1, 0});
  expect_vec(in->node_transform(b2).translation_part(), {0, 2, 0});
  in->frame_set("Walk", 0);
  expect_vec(in->node_transform(b2).translation_part(), {0, 2, 0});
  in->frame_set("Walk", 30);
  Vec3 p1 = in->node_transform(b1).translation_part();
  Vec3 p2 = in->node_transform(b2).translation_part();
  expect_vec(p1, {0, 3, 0});
  // Bone2 sits 2 above Bone1, turned a quarter round z with it.
  EXPECT_NEAR(std::fabs(p2.x), 2.0f, 1e-4);
  EXPECT_NEAR(p2.y, 3.0f, 1e-4);
  // Half-way frames interpolate.
  in->frame_set("Walk", 15);
  EXPECT_NEAR(in->node_transform(b1).translation_part().y, 2.0f, 1e-4);
  in->frame_set("Walk", 7.5f);
  EXPECT_NEAR(in->node_transform(b1).translation_part().y, 1.5f, 1e-3);
  // Frames wrap at the animation's length (31 frames).
  in->frame_set("Walk", 31 + 15);
  EXPECT_NEAR(in->node_transform(b1).translation_part().y, 2.0f, 1e-4);
  in->frame_set("NoSuchAnim", 10);
  expect_vec(in->node_transform(b1).translation_part(), {0, 1, 0});
  EXPECT_EQ(in->node_transform(99), Mat4::identity());
  EXPECT_EQ(in->node_transform("Bone3"), in->node_transform(3));
  auto nodes = in->nodes();
  ASSERT_EQ(nodes.size(), 6u);
  EXPECT_EQ(nodes[3].name, "Bone3");
  expect_vec(nodes[3].position, {2, 0, 0});
}

TEST_F(MeshFixture, BoxFollowsThePose) {
  MeshInst* in = mesh->instance_create();
  const Box rest = in->bbox();
  // Skinned vertices at their bones, and the loose mesh at z = 5.
  expect_vec(rest.c, {0.75f, 1.5f, 2.5f});
  expect_vec(rest.vx, {0.75f, 0, 0});
  expect_vec(rest.vy, {0, 2.5f, 0});
  expect_vec(rest.vz, {0, 0, 2.5f});
  in->frame_set("Walk", 30);
  const Box posed = in->bbox();
  EXPECT_GT(std::fabs(posed.c.y - rest.c.y) + std::fabs(posed.c.x - rest.c.x), 0.5f);
  // The vertex driven by Bone2 only (vertex 3 at (0.5, 2, 0)) moves with it.
  Vec3 v3 = in->posed_vertex(0, 3);
  Vec3 expect = in->node_transform(2).transform_point({0.5f, 2, 0});
  expect_vec(v3, expect);
}

TEST_F(MeshFixture, HeadlessDrawsAreBatchedAndCounted) {
  MeshInst* a = mesh->instance_create();
  MeshInst* b = mesh->instance_create();
  Texture2D other;
  b->materials[0].diffuse = &other;
  for (int i = 0; i < 10; ++i) {
    transforms.W[0] = Mat4::translation(float(i), 0, 0);
    transforms.apply_w(0);
    a->render();
    b->render();
  }
  gfx::flush();
  // Two geoms by two materials: four calls for forty instances.
  EXPECT_EQ(gfx::stats().mesh_draws, 20u);
  EXPECT_EQ(gfx::stats().draw_calls, 4u);
  EXPECT_EQ(gfx::stats().instances, 40u);

  // A state change between draws ends the batch.
  gfx::reset_stats();
  a->render();
  set_depth_test(!depth_test());
  a->render();
  gfx::flush();
  EXPECT_EQ(gfx::stats().draw_calls, 4u);

  // A quad between two draws keeps them apart, so nothing is drawn out of order.
  gfx::reset_stats();
  a->render();
  render2d::draw_rect(0, 0, 10, 10, 0xFFFFFFFF, nullptr);
  a->render();
  gfx::flush();
  EXPECT_EQ(gfx::stats().draw_calls, 5u);
  EXPECT_EQ(gfx::stats().quads, 1u);

  // Consecutive quads of one texture are one call; boxes and 3D quads are counted.
  gfx::reset_stats();
  for (int i = 0; i < 50; ++i) render2d::draw_rect(float(i), 0, 4, 4, 0xFF00FF00, nullptr);
  primitives3d::draw_box(0xAAFFFF00, 0, 0, 0, 1, 1, 1);
  gfx::flush();
  EXPECT_EQ(gfx::stats().quads, 56u);
  EXPECT_EQ(gfx::stats().boxes, 1u);
  EXPECT_EQ(gfx::stats().draw_calls, 2u);
}

// A light is handed to a draw only when its range reaches the box round the mesh (the cube of
// half size 1, as the world turns and scales it); directional ones always are.
TEST_F(MeshFixture, DrawsGetOnlyTheLightsThatReachThem) {
  Mesh* cube = mgr.create_mesh_from_file("cube.x", fixture_path("cube.x"));
  ASSERT_NE(cube, nullptr);
  MeshInst* c = cube->instance_create();
  struct Case {
    const char* what;
    LightType type;
    Vec3 pos;
    float range, scale;
    uint64_t lights;
  };
  const Case cases[] = {
      {"far short of the cube", LightType::Point, {5, 0, 0}, 2, 1, 0},
      {"reaching its face", LightType::Point, {5, 0, 0}, 4.01f, 1, 1},
      {"just short of its face", LightType::Point, {5, 0, 0}, 3.99f, 1, 0},
      {"reaching its corner", LightType::Point, {3, 3, 3}, 3.47f, 1, 1},
      {"just short of its corner", LightType::Point, {3, 3, 3}, 3.45f, 1, 0},
      {"reaching the cube grown three times", LightType::Point, {10, 0, 0}, 7.01f, 3, 1},
      {"short of the cube grown three times", LightType::Point, {10, 0, 0}, 6.99f, 3, 0},
      {"a spot out of range", LightType::Spot, {0, 8, 0}, 5, 1, 0},
      {"a spot in range", LightType::Spot, {0, 8, 0}, 7, 1, 1},
      {"a directional light anywhere", LightType::Directional, {900, 0, 0}, 1, 1, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    gfx::reset_stats();
    lights[0] = Light{};
    lights[0].type = k.type;
    lights[0].pos = k.pos;
    lights[0].range = k.range;
    enable_light(0, true);
    transforms.W[0] = Mat4::scaling(k.scale, k.scale, k.scale);
    transforms.apply_w(0);
    c->render();
    gfx::flush();
    EXPECT_EQ(gfx::stats().instances, 1u);
    EXPECT_EQ(gfx::stats().instance_lights, k.lights);
  }
  // A turned cube reaches out along its diagonal.
  gfx::reset_stats();
  set_point_light(0, 0xFFFFFFFF, 3.7f, {5, 0, 0});
  enable_light(0, true);
  transforms.W[0] = Mat4::rotation_y(0.7853982f);
  transforms.apply_w(0);
  c->render();
  gfx::flush();
  EXPECT_EQ(gfx::stats().instance_lights, 1u);
  // Bones may carry skinned vertices anywhere: those keep every light.
  gfx::reset_stats();
  lights[0] = Light{};
  lights[0].pos = {500, 0, 0};
  lights[0].range = 1;
  enable_light(0, true);
  set_point_light(1, 0xFFFFFFFF, 1, {0, 500, 0});
  enable_light(1, true);
  transforms.W[0] = Mat4{};
  transforms.apply_w(0);
  mesh->instance_create()->render();
  gfx::flush();
  // Its skinned geom keeps both; its rigid geom, far from both, none.
  EXPECT_EQ(gfx::stats().instances, 2u);
  EXPECT_EQ(gfx::stats().instance_lights, 2u);
  // Draws of one mesh and material with different numbers of lights in reach are batched
  // apart; equal numbers share a call.
  gfx::reset_stats();
  enable_light(1, false);
  lights[0].range = 3;
  for (float x : {500.0f, 0.0f, 498.0f, 10.0f}) {
    transforms.W[0] = Mat4::translation(x, 0, 0);
    transforms.apply_w(0);
    c->render();
  }
  gfx::flush();
  EXPECT_EQ(gfx::stats().instances, 4u);
  EXPECT_EQ(gfx::stats().instance_lights, 2u);
  EXPECT_EQ(gfx::stats().draw_calls, 2u);
  enable_light(0, false);
}

TEST(Matrices, GameConventions) {
  // Row vectors: in A * B, A acts first.
  Mat4 m = Mat4::scaling(2, 2, 2) * Mat4::translation(1, 0, 0);
  expect_vec(m.transform_point({1, 0, 0}), {3, 0, 0});
  // The turn about y carries x to (cos, 0, sin) and z to (-sin, 0, cos).
  Mat4 ry = Mat4::rotation_y(0.3f);
  expect_vec(ry.transform_dir({1, 0, 0}), {std::cos(0.3f), 0, std::sin(0.3f)});
  expect_vec(ry.transform_dir({0, 0, 1}), {-std::sin(0.3f), 0, std::cos(0.3f)});
  Mat4 rx = Mat4::rotation_x(0.3f);
  expect_vec(rx.transform_dir({0, 1, 0}), {0, std::cos(0.3f), std::sin(0.3f)});
  expect_vec(rx.transform_dir({0, 0, 1}), {0, -std::sin(0.3f), std::cos(0.3f)});
  // The world order: scaling, x, y, z, translation.
  Mat4 w = Mat4::world({2, 1, 1}, {0, 0.5f, 0}, {5, 0, 0});
  Mat4 byhand = Mat4::scaling(2, 1, 1) * Mat4::rotation_y(0.5f) * Mat4::translation(5, 0, 0);
  EXPECT_EQ(w, byhand);
  // The camera looks along +z: a point ahead of it has positive depth.
  Mat4 v = Mat4::look_at({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
  EXPECT_NEAR(v.transform_point({0, 0, 0}).z, 10.0f, 1e-5);
  Mat4 p = Mat4::perspective(1.0f, 4.0f / 3, 1, 500);
  Vec3 c = (v * p).transform_point({0, 0, 0});
  EXPECT_GT(c.z, 0);
  // Decompose and compose round trip.
  Mat4 k = Mat4::compose({1, 2, 3}, quat_normalize({0.1f, 0.2f, 0.3f, 0.9f}), {4, 5, 6});
  Vec3 s, t;
  Quat q;
  ASSERT_TRUE(k.decompose(s, q, t));
  Mat4 k2 = Mat4::compose(s, q, t);
  for (int r = 0; r < 4; ++r)
    for (int cc = 0; cc < 4; ++cc) EXPECT_NEAR(k.m[r][cc], k2.m[r][cc], 1e-4);
  Mat4 inv = k.inverse() * k;
  for (int r = 0; r < 4; ++r)
    for (int cc = 0; cc < 4; ++cc) EXPECT_NEAR(inv.m[r][cc], r == cc ? 1.0f : 0.0f, 1e-4);
}

TEST(MeshPose, ParentsListedLateAndLoopsAndBadIndexes) {
  set_backend(Backend::Headless);
  MeshMgr mgr;
  MeshData d;
  d.nodes.push_back({2, "child", Mat4::translation(1, 0, 0)});
  d.nodes.push_back({-1, "root", Mat4::translation(0, 10, 0)});
  d.nodes.push_back({1, "mid", Mat4::translation(0, 0, 100)});
  d.nodes.push_back({4, "loopA", Mat4::translation(1, 1, 1)});
  d.nodes.push_back({3, "loopB", Mat4::translation(2, 2, 2)});
  d.nodes.push_back({99, "badparent", Mat4{}});
  MeshGeom g;
  g.node = 77;  // out of range: drawn at the mesh's origin
  g.skin = 5;   // no such skin
  g.vertices.resize(3);
  g.triangles = {{{0, 1, 9}, 0}};  // a vertex past the end
  d.geoms.push_back(g);
  AnimTrack bad;
  bad.node = 40;
  d.anims.push_back({"A", 30, 2, {bad}});
  Mesh* m = mgr.create_mesh_from_data("odd", d);
  MeshInst* in = m->instance_create();
  in->frame_set("A", 1);
  expect_vec(in->node_transform(0).translation_part(), {1, 10, 100});
  expect_vec(in->node_transform(2).translation_part(), {0, 10, 100});
  // A loop ends somewhere finite; a parent past the end is a root.
  Vec3 la = in->node_transform(3).translation_part();
  EXPECT_TRUE(std::isfinite(la.x));
  expect_vec(in->node_transform(5).translation_part(), {0, 0, 0});
  EXPECT_EQ(m->data.geoms[0].skin, -1);
  EXPECT_EQ(m->data.geoms[0].triangles[0].v[2], 0);
  in->bbox();
  in->render();
  gfx::flush();
}
