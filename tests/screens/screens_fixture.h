#pragma once
// A started game shell on the game screen: the base terrain of a new world (no generation
// phases), a new character and its player actor, the menu textures loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "actors/player.h"
#include "character/player.h"
#include "engine/backend.h"
#include "engine/window.h"
#include "screens/death.h"
#include "screens/hud.h"
#include "screens/selection.h"
#include "shell/asset_tables.h"
#include "shell/frameloop.h"
#include "support/harness.h"
#include "world/level.h"
#include "world/levelgen.h"

namespace vdx::test {

// Virtual keys and scan codes of the keys the tests press.
struct Key {
  int vk, scan;
};
constexpr Key kEscKey{27, 1}, kRightKey{39, 205}, kPauseKey{80, 25}, kSpaceKey{32, 57};

// The base terrain of a new world and a new character; the terrain is made once per program
// and copied back for later tests.
inline void base_world() {
  struct Snapshot {
    std::vector<uint8_t> map, back, liquid, known, sky;
    std::vector<int32_t> height;
    std::array<TLandscape, 20> lands;
    std::array<int32_t, 8> starts;
  };
  static std::unique_ptr<Snapshot> snap;
  if (!snap) {
    init_LevelEmpty();
    snap = std::make_unique<Snapshot>();
    snap->map.assign(levelmap, levelmap + LEVEL_CELLS);
    snap->back.assign(levelback, levelback + LEVEL_CELLS);
    snap->liquid.assign(levelliquid, levelliquid + LEVEL_CELLS);
    snap->known.assign(std::begin(levelknown), std::end(levelknown));
    snap->sky.assign(std::begin(levelsky), std::end(levelsky));
    snap->height.assign(levelheight, levelheight + LEVEL_COLS);
    snap->lands = landscapes;
    snap->starts = landscape_starts;
    return;
  }
  std::copy(snap->map.begin(), snap->map.end(), levelmap);
  std::copy(snap->back.begin(), snap->back.end(), levelback);
  std::copy(snap->liquid.begin(), snap->liquid.end(), levelliquid);
  std::copy(snap->known.begin(), snap->known.end(), levelknown);
  std::copy(snap->sky.begin(), snap->sky.end(), levelsky);
  std::copy(snap->height.begin(), snap->height.end(), levelheight);
  landscapes = snap->lands;
  landscape_starts = snap->starts;
  view_x = 7500.0f;
  view_y = static_cast<float>(levelheight[7500]);
  init_playerdata(true);
}

class InGame : public ::testing::Test {
 protected:
  void SetUp() override {
    game = std::make_unique<Game>();
    if (real_window) g2::set_backend(g2::Backend::SdlGl);
    game->start();
    game->run(0.2);  // the intro ends at once and the main menu opens
    ASSERT_EQ(screen_state, 1);
    LoadMenuData();
    LoadGameData();
    world_name = "Testworld";
    char_name = "Tester";
    playerdata.name = "Tester";
    base_world();
    new_character = new_world = true;
    next_screen = SCREEN_GAME;
    init_Player();
    ASSERT_NE(player, nullptr);
    screen_state = SCREEN_GAME;
    screen_flags[0] = 0;
    reset_scene_clock();
  }
  void TearDown() override {
    game.reset();
    // The real window goes with its game: the backend keeps an open one for the next create,
    // at its old size.
    if (real_window) {
      g2::set_backend(g2::Backend::SdlGl);
      g2::window::destroy();
      g2::set_backend(g2::Backend::Headless);
    }
  }

  // A key held for `seconds` of frames.
  void press(Key k, double seconds = 0.05) {
    game->key_down(k.vk, k.scan);
    game->run(seconds);
    game->key_up(k.vk, k.scan);
  }
  std::string file(const std::string& rel) const { return game->dir.file(rel); }
  bool exists(const std::string& rel) const { return std::filesystem::exists(file(rel)); }
  std::string errorlog() const {
    return exists("Errorlog.txt") ? read_file(file("Errorlog.txt")) : std::string();
  }

  std::unique_ptr<Game> game;
  bool real_window = false;  // the drawing tests open a real window
};

}  // namespace vdx::test
