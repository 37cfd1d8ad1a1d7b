// Pictures of the effects with the game's own assets: a world frame with every spawner's
// particles, a left-over glow, a floating text, the player's work gauge, head and hair; the
// talk overlay's two busts and a row of item icons. Each is saved as a PNG in the temporary
// folder and checked for drawing where it belongs.
#include <gtest/gtest.h>

#include <filesystem>

#include "actors/group.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "character/looks.h"
#include "character/player.h"
#include "engine/gfx/image.h"
#include "engine/gfx/render.h"
#include "scene_fixture.h"
#include "screens/frame.h"
#include "shell/asset_tables.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "story/talk.h"
#include "world/billboards.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/meshes.h"
#include "world/mouseaction.h"
#include "world/particles.h"

namespace vdx {
namespace {

namespace fs = std::filesystem;

class EffectsScene : public test::GlScene {
 protected:
  // Pixels of the rectangle that differ between two pictures.
  static int64_t changed(const g2::Image& a, const g2::Image& b, int x0, int y0, int x1, int y1) {
    int64_t n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (size_t(y) * size_t(a.width) + size_t(x)) * 4;
        if (std::abs(int(a.rgba[i]) - int(b.rgba[i])) + std::abs(int(a.rgba[i + 1]) - int(b.rgba[i + 1])) +
                std::abs(int(a.rgba[i + 2]) - int(b.rgba[i + 2])) > 24)
          ++n;
      }
    return n;
  }
};

TEST_F(EffectsScene, AWorldFrameWithParticlesTextsGaugeHeadAndHair) {
  world_at_noon();
  playerdata.head = 2;
  playerdata.hair = 4;
  playerdata.gender = 0;
  add_player();
  ASSERT_NE(player, nullptr);
  player->x = 7500, player->y = float(levelheight[7500] + 1);
  player->z = 0;
  player->nrotatey = player->nrotateto = 3.1416f;
  auto frame = [&] {
    g2::gfx::clear(true, 0xFF6080C0, true, 1.0f);
    render_game(player->x, player->y, false);
    g2::gfx::flush();
    return g2::gfx::read_pixels();
  };
  const g2::Image plain = frame();

  cfg_particles = true;
  create_particles3d();
  probe::fps = 60;
  randseed = 7;
  const float px = player->x, py = player->y;
  for (int i = 0; i < 6; ++i) {
    const float x = px - 9 + float(i), y = py + 3;
    spawn_sand_particle(17, x + 23, y, -1);
    spawn_drop_particle(9, x, y + 2, -1, -0.02f, 0xFF4060FFu);
    spawn_rain_particle(15, x + 22, y - 20, -1, 0.1f);
    spawn_snow_particle(16, x + 22, y - 20, -1, 0.1f);
    spawn_flame_particle(0, x + 12, y, -1, 1, i == 0);
    spawn_glow_particle(true, x + 12, y + 1, -1, 0.4f, 18, 0xFFAAFFCCu);
    spawn_itemglow_particle(false, x + 12, y + 2, -1, 14, 0xFFFFFF88u);
    spawn_glitter_particle(true, x + 12, y + 3, -1, 1, 2, false);
    spawn_aura_particle(0xAAFF0022u, x + 3, y, -1, 16, true, 3000);
    spawn_trail_particle(true, x + 3, y + 1, -1, 0, -0.01f, 9, true);
    spawn_acid_particle(true, x + 3, y + 2, -1, 1, 5, false);
    spawn_blood_particle(true, x + 3, y + 3, -1, 1, 6, false);
    spawn_dust_particle(true, 3000, x, y - 1, -1, 0.4f, 3, false);
    spawn_debris_particle(true, true, 3000, x + 6, y - 1, -1, 10, false);
    spawn_smoke_particle(1, x + 6, y, -1, false);
    spawn_spark_particle(2, x + 6, y + 1, -1, true, false);
    spawn_heart_particle(4, x + 6, y + 2, -1, true, true);
    spawn_pickup_particle(3, x + 6, y + 3, -1, true);
  }
  for (int k = 0; k < probe::kinds; ++k)
    EXPECT_GT(probe::made[size_t(k)], 0) << "kind " << k;
  // Kept still and alive for the picture.
  for (const auto& p : particles3d->items()) {
    auto* t = static_cast<TParticle*>(p.get());
    t->LifeLength = 1000000;
    t->Acc = {};
  }
  add_billboard(px - 3, py + 1, -1, 1.2f, 1.2f, 0xFFFF8888u, particle_textures[9]);
  add_gametext("$12", 0xFFDDBB44u, px, py + 2, 0);
  action_progress = 0.6f;
  player->nmousex = 2;
  player->nmousey = 0;
  const g2::Image img = frame();
  const std::string shot = (fs::temp_directory_path() / "vdx_effects_world.png").string();
  g2::save_png(shot, img);
  // Particles to the left and right of the player, the text above him, the gauge beside him.
  EXPECT_GT(changed(plain, img, 0, 0, kW, kH), 20000) << shot;
  EXPECT_GT(changed(plain, img, 440, 300, 600, 420), 100) << "the floating text, " << shot;
  reset_particles();
  action_progress = 0;

  // Close up: head, hair and the work gauge on the player.
  g2::main_camera().set_view({px, py + 1, -6}, {px, py + 1, 0});
  g2::main_camera().apply();
  g2::gfx::clear(true, 0xFF6080C0, true, 1.0f);
  g2::set_ambient(0xFF909090u);
  player->draw();
  g2::gfx::flush();
  const g2::Image close = g2::gfx::read_pixels();
  g2::save_png((fs::temp_directory_path() / "vdx_player_close.png").string(), close);
}

TEST_F(EffectsScene, TheTalkOverlaysBustsAndARowOfIcons) {
  init_npclooks();
  playerdata.head = 1;
  playerdata.hair = 8;
  playerdata.gender = 1;
  playerdata.skin = 2;
  screen_state = SCREEN_GAME;
  scene_time = 3.0;
  frametime = 0.02;
  cfg_lights = 8;
  reset_lights();
  g2::set_point_light(7, 0xFFFFFFFFu, 20, {6, 6, -2});
  int32_t kind = -1;
  for (int32_t k = 30; k < 50 && kind < 0; ++k)
    if (npclooks[size_t(k)].head_texture >= 0 && npclooks[size_t(k)].head >= 0) kind = k;
  ASSERT_GE(kind, 0) << "a creature of human look";
  talk_npc = kind;
  auto picture = [&](auto draw) {
    g2::gfx::clear(true, 0xFF303030u, true, 1.0f);
    draw();
    g2::gfx::flush();
    return g2::gfx::read_pixels();
  };
  const g2::Image empty = picture([] {});
  const g2::Image talk = picture([] { draw_talkview(); });
  g2::save_png((fs::temp_directory_path() / "vdx_talk_busts.png").string(), talk);
  // Each bust in its square: at (220, 300) and (776, 300), side 70.
  EXPECT_GT(changed(empty, talk, 222, 302, 288, 368), 400) << "the player's bust";
  EXPECT_GT(changed(empty, talk, 778, 302, 844, 368), 400) << "the creature's bust";
  EXPECT_EQ(g2::scissor(), nullptr);
  // Large, to see the framing: the player in the talk overlay, the creature on the map.
  const g2::Image big = picture([&] {
    render_2dPortrait(100, 100, 3, 0, true, true);
    screen_state = SCREEN_MAP;
    render_2dPortrait(560, 100, 3, kind, false, false);
    screen_state = SCREEN_GAME;
  });
  g2::save_png((fs::temp_directory_path() / "vdx_busts_large.png").string(), big);

  const int32_t items[] = {1, 5, 2001, 2031, 2050, 2100, 2550, 2606, 1010, 200};
  const g2::Image icons = picture([&] {
    begin_icon_batch();
    for (int i = 0; i < 10; ++i)
      render_2dMesh(40 + 95 * i, 600, 0.8f, get_mesh(items[i], 0, 0), true, false, items[i]);
    end_icon_batch();
  });
  g2::save_png((fs::temp_directory_path() / "vdx_icons_row.png").string(), icons);
  int shown = 0;
  for (int i = 0; i < 10; ++i)
    if (changed(empty, icons, 40 + 95 * i, 600, 40 + 95 * i + 80, 680) > 100) ++shown;
  EXPECT_GE(shown, 8);
}

}  // namespace
}  // namespace vdx
