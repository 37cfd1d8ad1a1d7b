/*
 * Opens a real window and loads the game's assets before a test, then takes both down afterwards.
 * The game keeps its state in globals that outlive a test, so the fixture resets them both on
 * leaving and when a world is asked for. A test that wants the world calls world_at_noon after
 * SetUp, places its actors, renders, and hands the pixels it read back to drawn or save.
 */
#include "support/harness.h"
#include "scene_fixture.h"

#include <filesystem>

#include "actors/group.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/projectiles.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/kit2d.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "support/mesh_cache.h"
#include "view/view_fixture.h"
#include "world/arcade.h"
#include "world/billboards.h"
#include "world/containers.h"
#include "world/effects.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelrender.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/sky.h"
#include "world/weather.h"
#include "world/worldfiles.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "character/inventory.h"

namespace vdx::test {

// The display check can end this early, before assets exist, so a derived SetUp has to look at
// IsSkipped and HasFatalFailure before it goes on.
void GlScene::SetUp() {
  REQUIRE_DISPLAY(gl_, kW, kH);
  reset_settings();
  cfg_errorlog = false;
  app_dir = VDX_APP_DIR;
  use_mesh_cache();
  probe::fresh_asset_managers();
  reset_asset_tables();
  load_base_assets();
  load_player_meshes();
  load_particle_textures();
  LoadMenuData();
  LoadGameData();
  create_gamefont();
  g2::gfx::set_client_size(kW, kH);
  compute_view_scale();
}

// Actors go before the asset managers because they hold meshes of those managers, and the window
// closes last.
void GlScene::TearDown() {
  reset_actors();
  player = nullptr;
  reset_particles();
  reset_billboards();
  reset_effects();
  reset_asset_tables();
  probe::fresh_asset_managers();
  if (gl_.ok) gl_.close();
}

void GlScene::world_at_noon() {
  use_generated_world();
  // Creatures a previous test left hold meshes of its freed managers.
  reset_actors();
  // The pointer may still name a sprite of the previous test, so it is cleared along with the
  // actors.
  player = nullptr;
  reset_lights();
  reset_levelrender();
  reset_gameview();
  reset_weather();
  reset_sky();
  reset_effects();
  reset_mouseaction();
  reset_particles();
  reset_billboards();
  reset_monsters();
  reset_projectiles();
  reset_worldfiles();
  reset_containers();
  reset_arcade();
  vdx::test::reset_screen_state();
  reset_playerdata();
  g2::gfx::set_client_size(kW, kH);
  compute_view_scale();
  zoom = 4.0f;
  screen_state = SCREEN_GAME;
  scene_time = 5.0;
  // Making the world drew loading frames into the window and left the frame clock behind.
  frametime = 0.02;
  playerdata.clock = 12.0f;
  set_screen_ambient(8);
}

// Compares colour only, exactly: bg 0xFF203040 is masked to 0x203040 and matches the bytes 0x20,
// 0x30, 0x40 whatever their alpha.
int64_t GlScene::drawn(const g2::Image& img, uint32_t bg) {
  int64_t n = 0;
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
    const uint32_t c = uint32_t(img.rgba[i]) << 16 | uint32_t(img.rgba[i + 1]) << 8 | img.rgba[i + 2];
    if (c != (bg & 0xFFFFFF)) ++n;
  }
  return n;
}

void GlScene::save(const g2::Image& img, const std::string& name) {
  g2::save_png((std::filesystem::temp_directory_path() / name).string(), img);
}

}  // namespace vdx::test
