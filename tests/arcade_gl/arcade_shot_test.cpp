// The arcade dungeon and the two browsers drawn by the real backend, saved by the game's own
// screenshot key for a look and checked by their size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../screens/real_game_fixture.h"
#include "engine/backend.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "story/codex.h"
#include "world/arcade.h"
#include "world/browsers.h"
#include "world/level.h"
#include "world/worldfiles.h"

namespace vdx::test {
namespace {

namespace fs = std::filesystem;

class RealArcade : public RealGame {
 protected:
  uintmax_t shot(const std::string& name) { return shoot("vdx_arcade_" + name + ".jpg"); }
  void into_arcade_world() {
    arcademode = true;
    init_levelArcade();  // frees the actors: the player comes again as a game start makes it
    next_screen = SCREEN_GAME;
    init_Player();
    ASSERT_NE(player, nullptr);
    screen_state = SCREEN_GAME;
    game->run(0.5);
  }
};

TEST_F(RealArcade, TheStartRoomAndAMonsterRoom) {
  into_arcade_world();
  ASSERT_NE(player, nullptr);
  EXPECT_GT(shot("start"), 20000u);
  const probe::ArcadeRoom* room = nullptr;
  for (const auto& r : probe::arcade_rooms)
    if (r.monsters > 0 && r.y < 1500) room = &r;
  ASSERT_NE(room, nullptr);
  player->x = float(room->x + room->width / 2);
  player->y = float(room->y + 2);
  game->run(0.3);
  EXPECT_GT(shot("monsters"), 20000u);
  EXPECT_EQ(errorlog(), "");
  arcademode = false;
}

TEST_F(RealArcade, TheFileBrowserOverTwoPages) {
  for (int i = 0; i < 70; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "Worlds/Dungeon %02d.lev", i);
    write_file(file(name), "x");
  }
  world_name.clear();
  save_level();
  ASSERT_EQ(screen_state, SCREEN_FILES);
  game->run(1.5);
  last_name = "Dungeon 07.lev";
  EXPECT_GT(shot("files_page0"), 20000u);
  hovered_button = 1;
  showfiles_mouse_down(0, 0);
  ASSERT_EQ(list_page, 1);
  EXPECT_GT(shot("files_page1"), 20000u);
  EXPECT_EQ(errorlog(), "");
}

TEST_F(RealArcade, TheBlueprintBrowserWithAPreview) {
  game->run(0.5);
  shot("picture");  // a picture of the game to be the blueprint's
  fs::remove_all(file("Buildings"));
  fs::create_directories(file("Buildings"));
  fs::copy_file(file("Screen0.jpg"), file("Buildings/Hall.jpg"));
  write_file(file("Buildings/Hall.bui"), std::string(20000, '\0'));
  for (const char* n : {"Bridge.bui", "Castle.bui", "Tower.bui"}) write_file(file(std::string("Buildings/") + n), "x");
  last_name = "*.bui";
  readfiles();
  prev_screen = SCREEN_MENU;
  start_showBuildings();
  screen_state = SCREEN_BUILDINGS;
  game->run(1.5);
  hovered_button = -1;
  showbuildings_mouse_down(100, 165);  // the third name
  ASSERT_EQ(last_name, "Hall.bui");
  ASSERT_NE(preview_texture, nullptr);
  EXPECT_GT(preview_texture->width, 0);
  EXPECT_GT(shot("buildings"), 20000u);
  EXPECT_EQ(errorlog(), "");
}

}  // namespace
}  // namespace vdx::test
