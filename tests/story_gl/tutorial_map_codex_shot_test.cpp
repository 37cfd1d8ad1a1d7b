// The tutorial's markers over the game, the map screen and the five encyclopedia pages drawn
// by the real backend, saved by the game's own screenshot key for a look.
#include <gtest/gtest.h>

#include <string>

#include "actors/monsters.h"
#include "actors/player.h"
#include "character/inventory.h"
#include "character/player.h"
#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "screens/game_start.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "story/codex.h"
#include "story/map.h"
#include "story/tutorial.h"
#include "../screens/real_game_fixture.h"

namespace vdx::test {
namespace {

class Shots : public RealGame {
 protected:
  // After `settle` seconds on the screen, one shot kept as `name`.
  void shot(const std::string& name, double settle = 1.5) { EXPECT_GT(shoot(name, settle), 20000u) << name; }
};

TEST_F(Shots, TutorialMarkersTheMapAndTheEncyclopedia) {
  ASSERT_EQ(g2::backend(), g2::Backend::SdlGl);
  playerdata.clock = 12.0f;
  screenhints.fill(false);
  // Step 11: the target arrow over the door's cell, the cell marker on the floor beside the
  // bench, and the arrows beside the player towards them: first right of him and level, then
  // left of him and below.
  start_game(false);
  itemslots[20] = {104, 1};
  struct Place {
    int32_t dx, dy;
    const char* name;
  };
  for (const Place at : {Place{9, 0, "vdx_tutorial_right.jpg"}, Place{-9, -15, "vdx_tutorial_left_below.jpg"}}) {
    tutorial = true;
    tutorial_step = 11;
    target_cell_x = int32_t(player->x) + at.dx;
    target_cell_y = int32_t(player->y) + at.dy;
    tutorial_row = target_cell_y - 2;
    screen_state = SCREEN_GAME;
    reset_scene_clock();
    shot(at.name, 1.45);
    EXPECT_EQ(tutorial_step, 11);
    EXPECT_TRUE(tutorial);
  }
  tutorial = false;

  // The map around the player, explored all over, with a monster, an NPC and the eye on.
  for (auto& k : levelknown) k = 200;
  add_monster(player->x + 40, player->y + 5, 3, false, false);
  add_monster(player->x - 60, player->y + 2, 31, false, false);
  playerdata.magic_eye = 3;
  start_map();
  screen_state = SCREEN_MAP;
  reset_scene_clock();
  shot("vdx_map.jpg");

  for (int32_t page = 0; page < 5; ++page) {
    start_Floracodex();
    list_page = page;
    screen_state = SCREEN_CODEX;
    shot("vdx_codex_page" + std::to_string(page) + ".jpg");
    EXPECT_EQ(screen_state, SCREEN_CODEX);
  }
  EXPECT_EQ(errorlog(), "");
}

}  // namespace
}  // namespace vdx::test
