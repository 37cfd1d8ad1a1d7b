// One HUD frame with the message box drawn by the real backend over a cleared frame; saved to
// /tmp/hud_screen.png for a look and checked by its pixels.
#include <gtest/gtest.h>


#include <algorithm>
#include <filesystem>

#include "support/harness.h"
#include "actors/group.h"
#include "actors/items.h"
#include "actors/pathfinder.h"
#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/player_needs.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "character/player.h"
#include "engine/gfx/image.h"
#include "engine/gfx/render.h"
#include "screens/frame.h"
#include "screens/hints.h"
#include "screens/hud.h"
#include "shell/messages.h"
#include "shell/asset_names.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "support/gl_assets.h"
#include "support/gl_context.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/weather.h"
#include "world/worldfiles.h"
#include "shell/overlays.h"
#include "actors/combat.h"

namespace fs = std::filesystem;

namespace vdx {
namespace {

using test::find_asset;
using test::pixel;

class HudScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    g2::gfx::shutdown();  // the device objects of a window an earlier test closed
    if (!gl_.open(1024, 768)) GTEST_SKIP() << "no display";
    // Whatever an earlier test of the program left set or loaded.
    g2::gfx::reset_state();
    reset_asset_tables();
    ui_scale_x = ui_scale_y = 1.0f;
    texs_ = std::make_unique<g2::TextureMgr>();
    const AssetNames& a = asset_names();
    for (int i : {0, 15, 23, 24, 25, 26, 31, 32, 35, 36, 37, 38, 39, 40, 43, 44, 46, 48, 49, 50,
                  51, 52, 53, 54, 55, 56, 57, 60, 61, 65, 67, 71, 90, 96, 97, 98, 99, 100, 101}) {
      const std::string& name = a.gui_textures[size_t(i)].name;
      const std::string p = name.empty() ? std::string() : find_asset(name);
      if (!p.empty()) gui_textures[size_t(i)] = texs_->create_texture2d_from_file(name, p);
    }
    fonts_ = std::make_unique<g2::FontMgr>();
    gamefont = fonts_->shared_font("Latin", 40);
    reset_buttons_state();
    reset_kit2d();
    vdx::test::reset_screen_state();
    reset_actors();
    reset_playerdata();
    reset_inventory();
  }
  void TearDown() override {
    if (!gl_.ok) return;
    reset_actors();
    reset_buttons_state();
    reset_kit2d();
    for (auto& t : gui_textures) t = nullptr;
    gamefont = nullptr;
    fonts_.reset();
    texs_.reset();
    gl_.close();
  }

  GlContext gl_;
  std::unique_ptr<g2::TextureMgr> texs_;
  std::unique_ptr<g2::FontMgr> fonts_;
};

TEST_F(HudScreen, BarsClockActionBarEffectsAndMessageBox) {
  ASSERT_NE(gui_textures[0], nullptr) << "the program folder's HUD pictures";
  ASSERT_NE(gui_textures[25], nullptr);
  add_player();
  ASSERT_NE(player, nullptr);
  playerdata.energy = 12, playerdata.endurance = 10, playerdata.mana = 6;
  playerdata.max_food = 8;
  playerdata.clock = 15;
  playerdata.money = 120;
  playerdata.experience = 40, playerdata.next_level = 100;
  playerdata.score = 666 + 315;
  label_score = "Score";
  player->nenergy = 9, player->nEndurance = 4.5f, player->nMana = 6, player->nFood = 3;
  player->nPoison = 0.2f;
  buff_timers[3] = 3;
  itemslots[0] = {5, 12};
  selected_slot = 0;
  screen_state = SCREEN_GAME;
  scene_time = 0;
  msg_line1 = "Click to craft";
  msg_line2 = "";

  g2::gfx::clear(true, 0xFF406080u);
  draw_actiongui();
  draw_Hint(msg_line1);
  g2::gfx::flush();
  g2::Image im = g2::gfx::back_buffer();
  ASSERT_EQ(im.width, 1024);
  g2::save_png("/tmp/hud_screen.png", im);

  const uint32_t bg = pixel(im, 900, 400);
  EXPECT_EQ(bg, 0x406080u);
  EXPECT_NE(pixel(im, 40, 40), bg) << "the clock";
  EXPECT_NE(pixel(im, 150, 24), bg) << "the energy bar";
  EXPECT_NE(pixel(im, 494, 40), bg) << "the first action slot";
  EXPECT_NE(pixel(im, 424, 40), bg) << "the overview icon";
  EXPECT_NE(pixel(im, 116, 112), bg) << "the first effect icon";
  bool frame = false;  // the message box's top edge
  for (int y = 698; y < 712 && !frame; ++y) frame = pixel(im, 500, y) != bg;
  EXPECT_TRUE(frame) << "the message box";
  EXPECT_EQ(pixel(im, 700, 300), bg);
}

TEST_F(HudScreen, TheGameHintDarkensTheFrameAndExplainsTheHud) {
  add_player();
  playerdata.energy = playerdata.endurance = playerdata.mana = playerdata.max_food = 8;
  screen_state = SCREEN_GAME;
  screenhints[5] = true;
  const char* labels[7] = {"Energy", "Endurance", "Mana", "Food", "Action slots",
                           "Selected slot", "Effects"};
  const int32_t slots[7] = {98, 99, 100, 102, 101, 103, 154};
  for (int i = 0; i < 7; ++i) screentexts[size_t(slots[i])] = labels[i];
  g2::gfx::clear(true, 0xFF406080u);
  draw_actiongui();
  set_hints(8);
  g2::gfx::flush();
  g2::Image im = g2::gfx::back_buffer();
  g2::save_png("/tmp/hud_hint.png", im);
  // Black at 70 % over the frame outside the box.
  const uint32_t c = pixel(im, 900, 300);
  EXPECT_LT((c >> 16) & 255, 0x40 * 4 / 10);
  EXPECT_LT(c & 255, 0x80 * 4 / 10);
  EXPECT_EQ(button_count, 1);
}

// An NPC standing within 3 cells of the player offers talk on the message line.
TEST_F(HudScreen, AnNpcBesideThePlayerOffersTalk) {
  // As in a game: the world's NPCs first, then the player, who joins the list in front.
  screen_state = SCREEN_GAME;
  tutorial = false;
  screentexts[92] = "Click to talk";
  no_spawn = false;  // a game start of an earlier test may have left it set, and its world
  for (int32_t x = 95; x <= 108; ++x)
    for (int32_t y = 95; y <= 105; ++y) levelmap[cell_index(x, y)] = y < 100 ? 5 : 0;
  reset_monsters();
  add_monster(102, 100, 33, false, true);
  ASSERT_NE(engine, nullptr);
  ASSERT_EQ(engine->group_count(), 1);
  add_player();
  ASSERT_NE(player, nullptr);
  player->x = 100, player->y = 100;
  engine->Update();
  const std::string line = message_line_text();
  EXPECT_EQ(line, "Click to talk");
  g2::gfx::clear(true, 0xFF406080u);
  draw_Hint(line);
  g2::gfx::flush();
  g2::Image im = g2::gfx::back_buffer();
  g2::save_png("/tmp/npc_talk.png", im);
  const uint32_t bg = pixel(im, 900, 400);
  bool frame = false;  // the message box's top edge, above the window's bottom
  for (int y = 640; y < 766 && !frame; ++y) frame = pixel(im, 500, y) != bg;
  EXPECT_TRUE(frame);
  reset_monsters();
  for (int32_t x = 95; x <= 108; ++x)
    for (int32_t y = 95; y <= 105; ++y) levelmap[cell_index(x, y)] = 0;
}

}  // namespace
}  // namespace vdx
