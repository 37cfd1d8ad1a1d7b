// Busts of the player and the creatures: looks, framing, headgear, the head's tilt, heads and
// hair by look, and what a look outside its table does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "character/looks.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/frameloop.h"
#include "shell/paths.h"
#include "shell/portraits.h"
#include "support/harness.h"
#include "world/heads.h"

namespace vdx::test {
namespace {

class Busts : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    saved_ = app_dir;
    app_dir = dir_.path();
    mgr_ = std::make_unique<g2::MeshMgr>();
    mesh_ = mgr_->create_mesh_from_data("bust", g2::MeshData{});
    mesh_->materials.resize(1);
    mesh_->materials[0].diffuse = &skin_;
    for (auto& m : player_meshes) m = mesh_->instance_create();
    for (auto& m : monster_meshes) m = mesh_->instance_create();
    for (size_t i = 0; i < textures_.size(); ++i) player_textures[i] = &textures_[i];
    for (size_t i = 0; i < skins_.size(); ++i) monster_skins[i] = &skins_[i];
  }
  void TearDown() override {
    reset_asset_tables();
    reset_looks();
    app_dir = saved_;
  }
  std::string log() const { return read_file(dir_.file("Errorlog.txt")); }
  TempDir dir_;
  std::string saved_;
  std::unique_ptr<g2::MeshMgr> mgr_;
  g2::Mesh* mesh_ = nullptr;
  g2::Texture2D skin_;
  std::array<g2::Texture2D, kPlayerTextures> textures_;
  std::array<g2::Texture2D, kMonsterSkins> skins_;
};

TEST_F(Busts, LooksFramingAndHeadgear) {
  playerdata.head = 2;
  playerdata.hair = 7;
  playerdata.skin = 1;
  playerdata.gender = 0;
  PortraitPlan p = plan_portrait(0, true, true);
  EXPECT_FALSE(p.beast);
  EXPECT_FLOAT_EQ(p.distance, 4.5f);
  EXPECT_EQ(p.head, 2);
  EXPECT_EQ(p.hair, 7);
  EXPECT_EQ(p.skin, 1);
  EXPECT_EQ(p.helmet_mesh, -1);

  struct Case {
    int32_t kind;
    bool beast;
    float d;
  } framings[] = {{5, true, 2.5f}, {3, true, 4.5f}, {8, true, 4.5f}, {29, true, 2.5f},
                  {30, false, 6},  {41, false, 6},  {100, false, 6}, {105, false, 6}};
  for (const Case& c : framings) {
    p = plan_portrait(c.kind, false, false);
    EXPECT_EQ(p.beast, c.beast) << c.kind;
    EXPECT_FLOAT_EQ(p.distance, c.d) << c.kind;
  }

  npclooks[35].head = 1;
  npclooks[35].head_texture = 4;
  npclooks[35].hair = 3;
  npclooks[35].gender = 1;
  struct Helmet {
    int32_t id, mesh, texture;
  } helmets[] = {{2605, 31, -1}, {2606, 32, 116}, {2608, 32, 118}, {2609, 33, 130},
                 {2612, 33, 133}, {2613, 42, 134}, {2620, 30, 130}};
  for (const Helmet& h : helmets) {
    npclooks[35].helmet = h.id;
    p = plan_portrait(35, false, false);
    EXPECT_EQ(p.helmet_mesh, h.mesh) << h.id;
    EXPECT_EQ(p.helmet_texture, h.texture) << h.id;
    EXPECT_EQ(p.head, 1);
    EXPECT_EQ(p.skin, 4);
    EXPECT_EQ(p.gender, 1);
    // In the talk overlay heads go bare.
    EXPECT_EQ(plan_portrait(35, false, true).helmet_mesh, -1);
  }
  // An id whose texture lies outside the table stops the bust.
  npclooks[35].helmet = 5;
  EXPECT_THROW(plan_portrait(35, false, false), std::out_of_range);
  EXPECT_THROW(plan_portrait(110, false, false), std::out_of_range);
  EXPECT_THROW(plan_portrait(-1, false, true), std::out_of_range);
}

TEST_F(Busts, TheHeadNodsWithThePointerAndNotAtItsRest) {
  EXPECT_FLOAT_EQ(portrait_head_tilt(260), 0);
  EXPECT_FLOAT_EQ(portrait_head_tilt(460), 0.1f);
  EXPECT_FLOAT_EQ(portrait_head_tilt(110), -0.1f);
}

// The bust's camera stands on the +x side: the body and the head turn the model's front (+z)
// towards it, in the talk overlay and on the map; in the talk overlay the head turns towards
// the side the pointer is on (seen from that camera, +z lies to the right).
TEST_F(Busts, TheFigureFacesItsCameraAndTheHeadFollowsThePointer) {
  auto front = [](float turn) { return g2::Mat4::rotation_y(turn).transform_point({0, 0, 1}); };
  struct Case {
    int32_t kind;
    bool beast;
    int32_t screen;
  } bodies[] = {{0, false, SCREEN_GAME}, {35, false, SCREEN_GAME}, {35, false, SCREEN_MAP},
                {5, true, SCREEN_MAP},   {101, false, SCREEN_GAME}};
  for (const Case& c : bodies)
    EXPECT_GT(front(portrait_body_turn(c.kind, c.beast, c.screen, 3)).x, 0.99f) << c.kind;
  EXPECT_GT(front(portrait_head_turn(false, false, SCREEN_MAP, 500, 0)).x, 0.99f);
  // The player's bust at the left of the overlay, the creature's at the right.
  for (bool isPlayer : {true, false}) {
    const float x = isPlayer ? 220 : 776;
    const g2::Vec3 left = front(portrait_head_turn(isPlayer, true, SCREEN_GAME, x, 0));
    const g2::Vec3 right = front(portrait_head_turn(isPlayer, true, SCREEN_GAME, x, 1000));
    EXPECT_GT(left.x, 0.5f) << isPlayer;
    EXPECT_GT(right.x, 0.5f) << isPlayer;
    EXPECT_GT(right.z, left.z) << isPlayer;
  }
  // Elsewhere the head keeps the model's own facing.
  EXPECT_FLOAT_EQ(portrait_head_turn(true, false, SCREEN_GAME, 220, 500), 0);
}

TEST_F(Busts, HeadsAndHairByLook) {
  struct Hair {
    int32_t hair, gender, mesh, texture;
  } hairs[] = {{12, 1, 62, 46}, {11, 1, 62, 45}, {10, 1, 61, 44}, {6, 1, 61, 40},
               {5, 1, 60, 44},  {1, 1, 60, 40},  {12, 0, 67, 41}, {8, 0, 66, 47},
               {3, 0, 65, 42},  {3, 2, 65, 42}};
  for (const Hair& h : hairs) {
    const HeadLook l = hair_look(h.hair, h.gender, false);
    EXPECT_EQ(l.mesh, h.mesh) << h.hair << " " << h.gender;
    EXPECT_EQ(l.texture, h.texture) << h.hair << " " << h.gender;
    EXPECT_TRUE(hair_look(h.hair, h.gender, true).ghost);
  }
  struct Head {
    int32_t head, texture, player_texture;
  } heads[] = {{3, 2, 152}, {2, 2, 52}, {1, 2, 156}, {0, 2, 56}};
  for (const Head& h : heads) {
    const HeadLook l = head_look(h.head, h.texture, true, true);
    EXPECT_EQ(l.mesh, h.head + 20);
    EXPECT_EQ(l.texture, h.player_texture);
    EXPECT_FALSE(l.ghost);  // the player's head ignores the ghost flag
  }
  EXPECT_TRUE(head_look(1, 7, false, false).monster_skin);
  EXPECT_TRUE(head_look(1, 7, false, true).ghost);
  // Drawn: the mesh gets the look's texture on its first material.
  render_Hair(8, 0, false);
  EXPECT_EQ(player_meshes[66]->materials[0].diffuse, &textures_[47]);
  render_Head(1, 7, false, false);
  EXPECT_EQ(player_meshes[21]->materials[0].diffuse, &skins_[7]);
}

TEST_F(Busts, ALookOutsideItsTableDrawsNothingAndGivesTheWindowBack) {
  g2::gfx::reset_stats();
  render_2dPortrait(100, 100, 0.7f, 110, false, true);
  EXPECT_EQ(g2::gfx::stats().mesh_draws, 0u);
  EXPECT_NE(log().find("Error in render_2DPortrait: std::out_of_range: kind 110"),
            std::string::npos);
  EXPECT_EQ(g2::scissor(), nullptr);
  EXPECT_EQ(g2::viewport().w, g2::gfx::client_width());

  // A bad armour field fails while the square is set: the body is drawn, the rest is not.
  npclooks[35].head = 1;
  npclooks[35].head_texture = 4;
  npclooks[35].body_texture = 3;
  npclooks[35].armor = 100;
  g2::gfx::reset_stats();
  render_2dPortrait(100, 100, 0.7f, 35, false, true);
  EXPECT_EQ(g2::gfx::stats().mesh_draws, 1u);
  EXPECT_NE(log().find("Exception Rendering 2d portrait: 35 std::out_of_range"),
            std::string::npos);
  EXPECT_EQ(g2::scissor(), nullptr);
  EXPECT_EQ(g2::viewport().h, g2::gfx::client_height());

  // A whole bust: body, shirt, head and hair.
  npclooks[35].armor = 2502;
  npclooks[35].hair = 3;
  g2::gfx::reset_stats();
  render_2dPortrait(100, 100, 0.7f, 35, false, true);
  EXPECT_EQ(g2::gfx::stats().mesh_draws, 4u);
  EXPECT_EQ(player_meshes[40]->materials[0].diffuse, &textures_[72]);
  EXPECT_EQ(player_meshes[0]->materials[0].diffuse, &textures_[3]);
  EXPECT_EQ(g2::scissor(), nullptr);
  // Drawn into its square: a projection of the square's shape, whatever the window's.
  EXPECT_FLOAT_EQ(portrait_camera.aspect, 1.0f);
  EXPECT_FLOAT_EQ(g2::transforms.applied_proj().m[0][0], g2::transforms.applied_proj().m[1][1]);
}

}  // namespace
}  // namespace vdx::test
