// Draws creatures of several looks with the real backend, and the fight's boxes around them,
// and keeps screenshots of each.
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "actors/combat.h"
#include "actors/fightboxes.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "character/itemdata.h"
#include "character/looks.h"
#include "character/player.h"
#include "engine/gfx/image.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "support/gl_context.h"
#include "world/level.h"

namespace vdx {
namespace {

namespace fs = std::filesystem;
// Renders one creature of each look over a plain sky and ground, saves a picture and counts the
// pixels that are neither, which shows that something was drawn. Each round adds the creature,
// poses it, calls frame() to clear and set the camera, renders, and then has shot() flush and save
// before the pixels are read. For one fighter the actor boxes and strike boxes are drawn as well,
// and must leave the fight's state alone.
constexpr int kW = 320, kH = 240;
constexpr float pi = std::numbers::pi_v<float>;

// Pixels of the middle third that are neither the sky nor the ground.
int drawn(const g2::Image& img) {
  int n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = img.width / 3; x < 2 * img.width / 3; ++x) {
      const uint8_t* px = &img.rgba[size_t((y * img.width + x) * 4)];
      // These bytes are the clear colour and the ground colour given in frame(), so a change there
      // must be made here too, or the background counts as creature.
      const bool sky = px[0] == 0x60 && px[1] == 0x80 && px[2] == 0xC0;
      const bool ground = px[0] == 0x40 && px[1] == 0x60 && px[2] == 0x20;
      if (!sky && !ground) ++n;
    }
  return n;
}

class CreatureShots : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {}
  void frame(float cx, float cy, float dist) {
    g2::gfx::clear(true, 0xFF6080C0u, true);
    g2::main_camera().set_perspective(0.8f, float(kW) / kH, 0.1f, 100.0f);
    g2::main_camera().set_view({cx, cy, -dist}, {cx, cy, 0});
    // White ambient light leaves the ground its exact colour, which drawn() compares byte for
    // byte.
    g2::set_ambient(0xFFFFFFFFu);
    g2::transforms.W[0] = g2::Mat4{};
    g2::transforms.apply_w(0);
    // The box starts at 99.5 and is 0.5 high, so its top is at 100, where the creatures stand.
    g2::primitives3d::draw_box(0xFF406020u, cx - 6, 99.5f, -1, 12, 0.5f, 2);  // the ground
  }
  std::string shot(const std::string& name) {
    g2::gfx::flush();
    const fs::path out = fs::path(VDX_SOURCE_DIR) / "build" / "shots";
    fs::create_directories(out);
    const std::string path = (out / ("creature_" + name + ".png")).string();
    // An ASSERT cannot be used in a function that returns a value, so a failed save is noted and
    // the run goes on.
    EXPECT_TRUE(g2::gfx::save_screenshot(path));
    return path;
  }
};

TEST_F(CreatureShots, LooksAndBoxes) {
  GlContext glc;
  REQUIRE_DISPLAY(glc, kW, kH);
  reset_settings();
  cfg_errorlog = false;
  app_dir = VDX_APP_DIR;
  probe::fresh_asset_managers();
  reset_asset_tables();
  load_base_assets();
  load_player_meshes();
  LoadGameData();
  init_itemdata();
  init_npclooks();
  reset_actors();
  reset_playerdata();
  playerdata.energy = playerdata.endurance = playerdata.mana = 10;
  playerdata.clock = 12;
  screen_state = SCREEN_GAME;
  for (int32_t x = 80; x <= 120; ++x) {
    levelheight[x] = 100;
    // The solid row at 99 has its top at 100, matching levelheight.
    levelmap[cell_index(x, 99)] = 5;
  }
  add_player();
  ASSERT_NE(player, nullptr);
  player->x = 95, player->y = 100, player->z = 0;
  randseed = 7;

  struct Look {
    const char* name;
    uint8_t kind;
    bool ghost;
    float dist;
  } looks[] = {{"npc", 31, false, 4},   {"fighter", 51, false, 4}, {"boss", 102, false, 9},
               {"ghost", 53, true, 4},  {"blob", 6, false, 4},     {"bat", 1, false, 4}};
  for (const Look& l : looks) {
    SCOPED_TRACE(l.name);
    playerdata.clock = l.kind == 1 ? 0 : 12;  // bats fly by night
    add_monster(100, 100, l.kind, l.kind == 31, true);
    // The player is already in the group, so more than one actor means that the creature was
    // really added; it then sits at the front, at index 0.
    ASSERT_GT(engine->group_count(), 1);
    auto* m = dynamic_cast<MeshMonster*>(engine->group_item(0));
    ASSERT_NE(m, nullptr);
    m->x = 100, m->y = 100, m->z = 0;
    m->bolghostTexture = l.ghost;
    m->ndist = 5;
    m->nrotatey = m->nrotateto = -pi / 2;
    m->nenergy = float(m->nmaxenergy) / 2;
    frame(100, 101, l.dist);
    m->Render(0);
    const std::string path = shot(l.name);
    EXPECT_GT(drawn(g2::gfx::read_pixels()), 40) << path;
    if (l.kind == 51) {
      // The boxes of the actors around, and of a strike against the player beside it.
      player->x = 99;
      player->richt = TRicht::rechts;
      // Set by hand to fit the places, 99 and 100, since no update runs to work the distance out.
      m->ndist = 1;
      m->status = TStatus::schlagen;
      set_monsteranim(m, true);
      m->nanimpos += 30;
      // Saved before drawing, because render_fightboxes looks at a strike in progress and must not
      // move the clock that real blows depend on.
      const double clock = last_check_time;
      frame(100, 101, 5);
      player->Render(0);
      m->Render(0);
      render_boxes();
      shot("boxes");
      frame(100, 101, 5);
      player->Render(0);
      m->Render(0);
      fightbox_check_time = -10;
      render_fightboxes(m);
      shot("fightboxes");
      EXPECT_EQ(last_check_time, clock) << "drawing the boxes leaves the fight's clock";
      EXPECT_EQ(player->nfire, 0) << "nor sets him burning";
      // Back to his place, so that he stays out of the middle of the later pictures.
      player->x = 95;
    }
    m->Die();
    engine->Update();
  }
  // Actors and assets go before the context closes, since GL objects can only be deleted while it
  // is alive.
  reset_actors();
  reset_asset_tables();
  glc.close();
}

}  // namespace
}  // namespace vdx
