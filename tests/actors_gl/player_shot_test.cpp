// Draws the generated player on a strip of ground with the real backend and keeps screenshots
// of it standing, walking and jumping.
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "actors/player.h"
#include "character/player.h"
#include "engine/gfx/image.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render.h"
#include "engine/gfx/texture.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "shell/startup.h"
#include "support/gl_context.h"
#include "world/particles.h"

namespace vdx {
namespace {

namespace fs = std::filesystem;
// Game state is reset and the meshes loaded once, then one player is reused for three poses drawn
// from the same camera. Each pass sets the status, starts its animation, moves into it, draws and
// flushes, then saves a PNG and reads the pixels back. The check relies on sky and ground keeping
// their exact colours in the frame, so that the remaining pixels count as the player.
constexpr int kW = 320, kH = 240;

TEST(PlayerShot, StandingWalkingJumping) {
  GlContext glc;
  REQUIRE_DISPLAY(glc, kW, kH);
  reset_settings();
  cfg_errorlog = false;
  app_dir = VDX_APP_DIR;
  probe::fresh_asset_managers();
  reset_asset_tables();
  load_player_meshes();
  ASSERT_NE(player_meshes[0], nullptr);
  reset_actors();
  reset_playerdata();
  playerdata.energy = playerdata.endurance = playerdata.mana = 10;
  add_player();
  ASSERT_NE(player, nullptr);
  MeshPlayer& p = *player;
  p.x = 0;
  p.y = 0;
  p.z = 0;
  screen_state = SCREEN_GAME;
  const fs::path out = fs::path(VDX_SOURCE_DIR) / "build" / "shots";
  fs::create_directories(out);
  struct Pose {
    const char* name;
    TStatus s;
    float frames;  // tenths of a frame into the range
  };
  // The offsets are in tenths, so 80 is 8 frames into the walk and 120 is 12 frames into the jump.
  const Pose poses[] = {{"stand", TStatus::Stehen, 0}, {"walk", TStatus::Gehen, 80},
                        {"jump", TStatus::springen, 120}};
  for (const Pose& pose : poses) {
    p.status = pose.s;
    // The status must be set before this call and the offset added after it, since the offset
    // counts from the position the animation has then.
    set_playeranim(true);
    p.nanimpos += pose.frames;
    p.nrotatey = p.nrotateto = std::numbers::pi_v<float> / 2;
    g2::gfx::clear(true, 0xFF6080C0u, true);
    g2::main_camera().set_perspective(0.8f, float(kW) / kH, 0.1f, 100.0f);
    g2::main_camera().set_view({0, 1.0f, -4.0f}, {0, 1.0f, 0});
    g2::set_ambient(0xFFFFFFFFu);
    g2::transforms.W[0] = g2::Mat4{};
    g2::transforms.apply_w(0);
    g2::primitives3d::draw_box(0xFF406020u, -3, -0.5f, -1, 6, 0.5f, 2);  // the ground
    p.draw();
    g2::gfx::flush();
    const std::string shot = (out / (std::string("player_") + pose.name + ".png")).string();
    ASSERT_TRUE(g2::gfx::save_screenshot(shot));
    const g2::Image img = g2::gfx::read_pixels();
    // Something besides the sky and the ground was drawn in the middle column.
    int other = 0;
    // Walks the centre column, x = 160 of 320, at four bytes a pixel: row 1 starts at byte (320 +
    // 160) * 4 = 1920. Changing the clear or box colour means changing these bytes too.
    for (int y = 0; y < img.height; ++y) {
      const uint8_t* px = &img.rgba[size_t((y * img.width + img.width / 2) * 4)];
      const bool sky = px[0] == 0x60 && px[1] == 0x80 && px[2] == 0xC0;
      const bool ground = px[0] == 0x40 && px[1] == 0x60 && px[2] == 0x20;
      if (!sky && !ground) ++other;
    }
    EXPECT_GT(other, 5) << pose.name;
  }
  reset_actors();
  glc.close();
}

}  // namespace
}  // namespace vdx
