// Whole games through the window's events: an arcade dungeon saved from a bed through the
// file browser, and a blueprint built into a running game from the blueprint browser.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../screens/play_fixture.h"
#include "../screens/screens_fixture.h"
#include "actors/player.h"
#include "character/player.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "world/browsers.h"
#include "world/level.h"
#include "world/worldfiles.h"

namespace vdx::test {
namespace {

namespace fs = std::filesystem;

TEST_F(PlayScenario, AnArcadeDungeonIsSavedFromABedAndTheGameGoesOn) {
  click_button(1);  // "Start Verarcadia"
  ASSERT_EQ(screen_state, 2);
  ASSERT_TRUE(arcademode);
  settle();
  click_button(2);  // "New Character"
  type("neo");
  click_button(0);
  ASSERT_EQ(screen_state, SCREEN_GAME);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->x, 1100.0f);
  EXPECT_NEAR(player->y, 1471.0f, 2.0f) << "in the start room";
  close_hints();

  // A bed beside the player; a click on it saves, and an arcade world has no name yet.
  MeshPlayer* const p = player;
  const int32_t bx = int32_t(player->x) + 2, by = int32_t(std::lround(player->y));
  levelmap[cell_index(bx, by)] = 103;
  const auto at_bed = aim(106, [&](Cell c) { return std::abs(c.x - bx) <= 1 && c.y == by; });
  ASSERT_TRUE(at_bed.has_value()) << "the cursor never showed the bed";
  g.mouse_down(0, at_bed->x, at_bed->y);
  g.tick(0.02);
  g.mouse_up(0, at_bed->x, at_bed->y);
  g.run(0.1, 0.02);
  ASSERT_EQ(screen_state, SCREEN_FILES);
  EXPECT_TRUE(files_save);
  type("dungeon");
  EXPECT_EQ(last_name, "DUNGEON");
  press_key(13, 28);  // Enter
  g.run(0.1, 0.02);

  EXPECT_EQ(screen_state, SCREEN_GAME);
  EXPECT_EQ(player, p) << "the same game goes on";
  EXPECT_EQ(world_name, "DUNGEON");
  EXPECT_TRUE(fs::exists(g.dir.file("Worlds/DUNGEON.lev")));
  EXPECT_EQ(map_at(bx, by), 103) << "the world is the one saved";
  EXPECT_TRUE(timer_enabled());
  g.run(0.5, 0.02);
  EXPECT_EQ(screen_state, SCREEN_GAME);

  // The next bed asks again (the world name is the game's, an arcade world's is not kept
  // for it); Esc goes back to the game.
  world_name.clear();
  g.mouse_down(0, at_bed->x, at_bed->y);
  g.tick(0.02);
  g.mouse_up(0, at_bed->x, at_bed->y);
  g.run(0.1, 0.02);
  ASSERT_EQ(screen_state, SCREEN_FILES);
  press_key(27, 1);
  EXPECT_EQ(screen_state, SCREEN_GAME);
  EXPECT_EQ(player, p);
  EXPECT_EQ(logged(g), "");
}

// A game on a new world's base terrain, and a hand on its window.
class BlueprintInGame : public InGame {
 protected:
  void SetUp() override {
    arcademode = false;  // an ordinary game, whatever ran before
    InGame::SetUp();
  }
  void click(int x, int y) {
    game->mouse_move(x, y, 0, 0);
    game->mouse_down(0, x, y);
    game->mouse_up(0, x, y);
    game->tick(0.02);
  }
  void click_button(int32_t i) {
    ASSERT_LT(i, button_count);
    const RButton& b = buttons[static_cast<size_t>(i)];
    for (int y = int(b.y); y < int(b.y + 128 * b.scale); y += 2)
      for (int x = int(b.x); x < int(b.x + 256 * b.scale); x += 2)
        if (button_zone_hit(i, float(x), float(y))) return click(x, y);
    FAIL() << "no point inside button " << i;
  }
  void click_text(const std::string& text) {
    probe::record_texts = true;
    probe::placed.clear();
    game->tick(0.02);
    probe::record_texts = false;
    for (const auto& t : probe::placed)
      if (t.text == text) return click(int(t.x + 4), int(t.y + t.h / 2));
    FAIL() << text << " is not drawn";
  }
};

TEST_F(BlueprintInGame, TheLKeyAClickAndLoadBuildIt) {
  // A floor of stone nine cells wide.
  blueprint = {};
  for (int32_t i = 0; i < 9; ++i) blueprint.front[size_t(i * BLUEPRINT_SIZE)] = 5;
  const std::vector<uint8_t> img = blueprint_image();
  blueprint = {};
  write_file(file("Buildings/Aaafloor.bui"), std::string(img.begin(), img.end()));
  game->run(1.1);
  player->nenergy = 1;

  press({76, 38});  // L
  ASSERT_EQ(screen_state, SCREEN_BUILDINGS);
  game->run(3.0);  // the buttons slide in
  EXPECT_EQ(buttons[2].stext, "Load");
  click_text("Aaafloor.bui");
  EXPECT_EQ(last_name, "Aaafloor.bui");
  click_button(2);

  ASSERT_EQ(screen_state, SCREEN_GAME);
  const int32_t row = levelheight[7500] + 200;
  for (int32_t x = 7500; x <= 7508; ++x) EXPECT_EQ(map_at(x, row), 5) << x;
  EXPECT_EQ(player->x, 7504.0f);
  EXPECT_EQ(player->y, float(row)) << "on the first block of its column";
  EXPECT_EQ(player->nenergy, float(playerdata.energy));

  // Under a surface near the top of the grid the site and the search stay inside it.
  levelheight[7500] = levelheight[7504] = LEVEL_ROWS - 10;
  press({76, 38});
  game->run(3.0);
  click_text("Aaafloor.bui");
  click_button(2);
  ASSERT_EQ(screen_state, SCREEN_GAME);
  const int32_t top = LEVEL_ROWS - BLUEPRINT_SIZE - 2;
  for (int32_t x = 7500; x <= 7508; ++x) EXPECT_EQ(map_at(x, top), 5) << x;
  EXPECT_NEAR(player->y, float(top), 0.5f);

  // Esc leaves the browser back into the game.
  press({76, 38});
  ASSERT_EQ(screen_state, SCREEN_BUILDINGS);
  press(kEscKey);
  EXPECT_EQ(screen_state, SCREEN_GAME);
  EXPECT_EQ(errorlog().find("Error"), std::string::npos) << errorlog();
}

}  // namespace
}  // namespace vdx::test
