// The item screens drawn by the real backend: the inventory plain, beside a chest and in
// trade, the equipment with the figure, the skills, and the character selection's figure.
// Each is saved by the game's own screenshot key for a look and checked by its size and an
// empty error log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "character/item_screens.h"
#include "character/player.h"
#include "engine/backend.h"
#include "engine/events.h"
#include "engine/gfx/render.h"
#include "engine/window.h"
#include "screens/selection.h"
#include "story/talk.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/frameloop.h"
#include "world/containers.h"
#include "../screens/screens_fixture.h"

namespace vdx::test {
namespace {

namespace fs = std::filesystem;

class ItemScreenShots : public InGame {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: drawing test skipped";
    // A drawing test with a window of its own may have shut the video down under the game's
    // window, which the harness keeps from test to test: a fresh one.
    g2::set_backend(g2::Backend::SdlGl);
    g2::window::destroy();
    g2::gfx::shutdown();
    real_window = true;
    InGame::SetUp();
    playerdata.clock = 12.0f;
    const int32_t ids[] = {2001, 2011, 2031, 2600, 2602, 2500, 2551, 2800, 2700, 3002,
                           1017, 1100, 170, 178, 1005, 7, 8, 9, 104, 200};
    for (size_t k = 0; k < std::size(ids); ++k)
      itemslots[k + 3] = {ids[k], k % 3 == 0 ? 1 : int32_t(k * 7)};
    screenhints.fill(false);
    game->run(0.3);
  }
  // The screen after half a second of frames, saved under /tmp with the given name.
  void shoot(const std::string& name) {
    reset_scene_clock();
    game->run(0.5);
    g2::dispatch({.kind = g2::InputEvent::KeyDown, .scan = 48, .vk = 66});
    game->run(0.02);
    g2::dispatch({.kind = g2::InputEvent::KeyUp, .scan = 48, .vk = 66});
    ASSERT_TRUE(exists("Screen0.jpg"));
    const fs::path shot = fs::temp_directory_path() / ("vdx_items_" + name + ".jpg");
    fs::copy_file(file("Screen0.jpg"), shot, fs::copy_options::overwrite_existing);
    EXPECT_GT(fs::file_size(shot), 20000u);
    EXPECT_EQ(errorlog(), "");
  }
};

TEST_F(ItemScreenShots, PlainInventory) {
  init_inventory_screen();
  screen_state = 17;
  shoot("inventory");
}

TEST_F(ItemScreenShots, Chest) {
  const int32_t c = add_container(7500, 100, 108, true);
  ASSERT_GT(c, 0);
  containers[size_t(c)].slots[0] = {2021, 1};
  containers[size_t(c)].slots[8] = {1005, 12};
  opened_container = c;
  init_inventory_screen();
  screen_state = 17;
  shoot("chest");
}

TEST_F(ItemScreenShots, Trade) {
  containers[0] = {};
  containers[0].kind = 1;
  const int32_t stock[] = {2001, 2002, 2011, 2031, 2032, 2600, 2500, 2800, 2700, 1017};
  for (size_t k = 0; k < std::size(stock); ++k) containers[0].slots[k] = {stock[k], 1};
  playerdata.money = 300;
  talk_npc = 31;
  npc_talk = true;
  start_Trade();
  shoot("trade");
}

TEST_F(ItemScreenShots, EquipmentWithTheFigure) {
  TPlayerData& p = playerdata;
  p.equipment[eq_helmet] = {2602, 1};
  p.equipment[eq_armor] = {2551, 1};
  p.equipment[eq_trousers] = {2802, 1};
  p.equipment[eq_boots] = {2701, 1};
  p.equipment[eq_weapon] = {2032, 1};
  p.equipment[eq_pickaxe] = {2002, 1};
  init_equipment_screen();
  screen_state = 29;
  shoot("equipment");
}

TEST_F(ItemScreenShots, Skills) {
  playerdata.skill_points = 2;
  playerdata.power = 7;
  playerdata.energy = 25;
  init_char_screen();
  screen_state = 18;
  shoot("skills");
}

TEST_F(ItemScreenShots, SelectionWithThePreview) {
  playerdata.hair = 4;
  start_gamemenu(true);
  new_character = true;
  screen_state = 2;
  shoot("selection");
}

}  // namespace
}  // namespace vdx::test
