/*
 * Draws models and world frames into the real window, reads the pixels back, saves them as PNGs
 * and checks that enough of the background was covered. The first test sets camera, light and
 * every model's transform by hand and needs no world. The other two start from world_at_noon and
 * go through render_game, one with a bare player and one with shots, items and an orb around him.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "actors/group.h"
#include "actors/items.h"
#include "actors/player.h"
#include "actors/projectiles.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/player.h"
#include "engine/gfx/image.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render.h"
#include "engine/gfx/texture.h"
#include "scene_fixture.h"
#include "shell/asset_tables.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelrender.h"
#include "world/meshes.h"

namespace vdx {
namespace {

namespace fs = std::filesystem;

using ViewScene = test::GlScene;

// The assertion leaves only this helper, so after a missing mesh the calling test records the
// failure and goes on with its next model.
void draw(G2MeshInst* m, const g2::Vec3& s, const g2::Vec3& r, const g2::Vec3& t) {
  ASSERT_NE(m, nullptr);
  g2::transforms.W[0] = g2::Mat4::world(s, r, t);
  g2::transforms.apply_w(0);
  m->render();
}

TEST_F(ViewScene, BlocksTreeChestAndThePlayerAtThreeFrames) {
  g2::gfx::clear(true, 0xFF203040, true, 1.0f);
  g2::set_depth_test(true);
  g2::Camera& cam = g2::main_camera();
  cam.set_perspective(kWorldFov, float(kW) / kH, 1.0f, 500.0f);
  cam.set_view({0, 3, -16}, {0, 3, 0});
  cam.apply();
  g2::set_ambient(0xFF707070);
  g2::set_point_light(0, 0xFFFFFFFF, 40.0f, {0, 6, -8});
  g2::enable_light(0, true);
  // Block v stands at x = v - 8, so the row runs from -7 for block 1 to 6 for block 14.
  for (int32_t v = 1; v <= 14; ++v)
    draw(get_mesh(v, 40 + v, 100), {0.125f, 0.125f, 0.25f}, {}, {float(v) - 8.0f, -2, 0});
  // A tree: base, two trunk pieces and the crown.
  const int32_t tree[] = {220, 221, 222, 224};
  // The four pieces are stacked one unit apart, at y -1, 0, 1 and 2.
  for (int i = 0; i < 4; ++i)
    draw(get_mesh(tree[i], 50, 100), {0.15f, 0.15f, 0.15f}, {}, {9, float(i) - 1, 2});
  draw(get_mesh(112, 50, 100), {0.125f, 0.125f, 0.125f}, {}, {-10, -1, 1});
  // The skeleton and its body parts at three frames of the animation.
  const int32_t parts[] = {0, 21, 50, 51, 52, 53, 54, 55, 56, 57, 40, 6, 13};
  const float frames[] = {0, 300, 1500};  // positions in tenths of a frame
  for (int k = 0; k < 3; ++k) {
    for (int32_t p : parts) {
      G2MeshInst* m = player_meshes[size_t(p)];
      // Slots without a mesh are passed over. A first material that lacks a texture gets number
      // 60, and keeps it, since the instances are shared by the three figures.
      if (!m) continue;
      if (!m->materials.empty() && !m->materials[0].diffuse)
        m->materials[0].diffuse = player_textures[60];
      set_anim_pos(m, "NoName", frames[k]);
      // The figures stand at x -4, 0 and 4 for k 0, 1 and 2.
      draw(m, {0.5f, 0.5f, 0.5f}, {0, 3.1416f, 0}, {float(k) * 4 - 4, 1, 0});
    }
    // Each figure is sent before the shared instances are posed again: a collected draw
    // keeps its instance, not the pose it had.
    g2::gfx::flush();
  }
  g2::gfx::flush();
  g2::Image img = g2::gfx::read_pixels();
  ASSERT_EQ(img.width, kW);
  g2::save_png((fs::temp_directory_path() / "vdx_view_scene.png").string(), img);
  // A twentieth of 1024 x 768 is 39321 pixels; more than that must differ from the clear colour.
  EXPECT_GT(drawn(img, 0xFF203040), kW * kH / 20);
}

TEST_F(ViewScene, AFrameOfAGeneratedWorld) {
  world_at_noon();
  // Static because the global player still points at it when the test body ends and TearDown
  // begins.
  static MeshPlayer hero;
  hero.x = 7500, hero.y = float(levelheight[7500] + 1);
  player = &hero;
  g2::gfx::clear(true, 0xFF6080C0, true, 1.0f);
  render_game(hero.x, hero.y, false);
  g2::gfx::flush();
  g2::Image img = g2::gfx::read_pixels();
  g2::save_png((fs::temp_directory_path() / "vdx_view_world.png").string(), img);
  EXPECT_GT(level_cells.size(), 200u);
  EXPECT_GT(drawn(img, 0xFF6080C0), kW * kH / 4);
}

TEST_F(ViewScene, ShotsItemsAndALightOrbBesideThePlayer) {
  world_at_noon();
  playerdata.energy = playerdata.endurance = playerdata.mana = 10;
  add_player();
  ASSERT_NE(player, nullptr);
  MeshPlayer& p = *player;
  // An open stretch of the surface: nothing stands on it for a few columns either side.
  int32_t cx = 7500;
  // A column is open if the 13 columns from c - 6 to c + 6 have exactly its height and the six
  // cells above their surface are empty in both the front and the back layer.
  auto open = [](int32_t c) {
    for (int32_t x = c - 6; x <= c + 6; ++x) {
      if (std::abs(levelheight[x] - levelheight[c]) > 0) return false;
      for (int32_t y = levelheight[x] + 1; y <= levelheight[x] + 6; ++y)
        if (map_at(x, y) || back_at(x, y)) return false;
    }
    return true;
  };
  while (cx < 14000 && !open(cx)) ++cx;
  // Tells a search that ran out of columns from one that found a place.
  ASSERT_LT(cx, 14000);
  p.x = float(cx), p.y = float(levelheight[cx] + 1);
  p.richt = TRicht::rechts;
  set_playeranim(true);
  // A turret's fireball and a creature's shot in flight, things lying and falling, an orb.
  add_bullet(p.x + 3, p.y + 1, 0, TRicht::rechts, 0);
  add_bullet(p.x - 3.5f, p.y + 1.5f, 1, TRicht::links, 0.1f);
  add_item(p.x + 1.5f, p.y, 21, 1, TRicht::keine);
  add_item(p.x - 1.5f, p.y, 1001, 60, TRicht::keine);
  add_item(p.x + 2.5f, p.y + 3, 5, 1, TRicht::keine);
  add_item(p.x - 2.5f, p.y + 2, 1104, 1, TRicht::keine);
  add_magic(p.x - 1, p.y + 2.5f, 0);
  int32_t drawn_actors = 0;
  for (int32_t i = 0; i < engine->group_count(); ++i)
    if (auto* a = dynamic_cast<MSSprite*>(engine->group_item(i)); a && a->Mesh) ++drawn_actors;
  // The player, two bullets, four items and the orb make 8; an actor whose Mesh is null is not
  // counted and fails the test here.
  EXPECT_EQ(drawn_actors, 8) << "each has its model";
  g2::gfx::clear(true, 0xFF6080C0, true, 1.0f);
  render_game(p.x, p.y, false);
  g2::gfx::flush();
  g2::Image img = g2::gfx::read_pixels();
  const fs::path out = fs::path(VDX_SOURCE_DIR) / "build" / "shots";
  fs::create_directories(out);
  g2::save_png((out / "shots_items_orb.png").string(), img);
  // The middle, twice as large, to look at the small things.
  g2::Image mid;
  mid.width = 800, mid.height = 600;
  mid.rgba.resize(size_t(mid.width * mid.height * 4));
  // Integer halving makes each source pixel a 2 x 2 square. The 800 x 600 picture thus shows the
  // middle 400 x 300 of the window, columns 312 to 711 and rows 234 to 533.
  for (int y = 0; y < mid.height; ++y)
    for (int x = 0; x < mid.width; ++x)
      for (int k = 0; k < 4; ++k)
        mid.rgba[size_t((y * mid.width + x) * 4 + k)] =
            img.rgba[size_t(((y / 2 + kH / 2 - 150) * kW + x / 2 + kW / 2 - 200) * 4 + k)];
  g2::save_png((out / "shots_items_orb_middle.png").string(), mid);
  EXPECT_GT(drawn(img, 0xFF6080C0), kW * kH / 4);
  reset_actors();
}

}  // namespace
}  // namespace vdx
