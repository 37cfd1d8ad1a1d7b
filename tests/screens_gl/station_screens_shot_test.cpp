// The station screens drawn by the real backend: crafting at a Work Bench with a product
// chosen and without a station, de-crafting, the magic cauldron with found rows, and the
// enchanter. Each is saved by the game's own screenshot key for a look and checked by its
// size and an empty error log.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "character/crafting.h"
#include "character/player.h"
#include "engine/backend.h"
#include "engine/events.h"
#include "engine/gfx/render.h"
#include "engine/window.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "../screens/screens_fixture.h"

namespace vdx::test {
namespace {

namespace fs = std::filesystem;

class StationShots : public InGame {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: drawing test skipped";
    g2::set_backend(g2::Backend::SdlGl);
    g2::window::destroy();
    g2::gfx::shutdown();
    real_window = true;
    InGame::SetUp();
    playerdata.clock = 12.0f;
    const TItemSlot held[] = {{1004, 30}, {5, 24}, {1011, 3}, {2033, 2}, {2035, 1},
                              {170, 4},   {172, 2}, {174, 3}, {178, 1},  {1022, 2},
                              {1100, 2},  {1103, 1}, {2601, 1}};
    for (size_t k = 0; k < std::size(held); ++k) itemslots[k + 3] = held[k];
    screenhints.fill(false);
    game->run(0.3);
  }
  void shoot(const std::string& name) {
    reset_scene_clock();
    game->run(1.5);  // the buttons slide in and the fade ends
    g2::dispatch({.kind = g2::InputEvent::KeyDown, .scan = 48, .vk = 66});
    game->run(0.02);
    g2::dispatch({.kind = g2::InputEvent::KeyUp, .scan = 48, .vk = 66});
    ASSERT_TRUE(exists("Screen0.jpg"));
    const fs::path shot = fs::temp_directory_path() / ("vdx_station_" + name + ".jpg");
    fs::copy_file(file("Screen0.jpg"), shot, fs::copy_options::overwrite_existing);
    fs::remove(file("Screen0.jpg"));  // the next shot takes the same name
    EXPECT_GT(fs::file_size(shot), 20000u);
    EXPECT_EQ(errorlog(), "");
  }
};

// One game for the five screens: each set-up costs more than its frames.
TEST_F(StationShots, TheStationScreens) {
  // Crafting at a Work Bench with the Melting furnace chosen, from Wood and Stone.
  station = 102;
  init_craft_screen();
  craft_product = 110;
  enable_button(0, can_craft(craft_product));
  screen_state = SCREEN_CRAFT;
  shoot("craft");

  station = 0;
  init_craft_screen();
  screen_state = SCREEN_CRAFT;
  shoot("craft_nostation");

  playerdata.money = 500;
  start_DeCraft();
  craft_product = 2033;
  enable_button(0, decraft_enabled());
  shoot("decraft");

  playerdata.alchemy = 3;
  potionrecipes[0] = {174, 170, 172, 1014, 1, 1};
  potionrecipes[1] = {175, 171, 173, 1015, 1, 1};
  potionrecipes[2] = {170, 172, 176, 0, 0, 1};
  station = 115;
  init_potion_screen();
  mix_slots = {170, 172, 174};
  mix_result = 1014;
  mix_result_timer = 10;
  screen_state = SCREEN_POTION;
  shoot("potion");

  playerdata.magic = 3;
  station = 111;
  init_enchant_screen();
  next_enchantitem(0, false);
  next_enchantgem(0);
  next_enchantextra(0);
  screen_state = SCREEN_ENCHANT;
  shoot("enchant");
}

}  // namespace
}  // namespace vdx::test
