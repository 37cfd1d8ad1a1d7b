/*
 * Resets the global game state before each test and leaves one player, in p, for the tests and
 * helpers to act on. SetUp runs the resets first, then clears the patch, lays the floor, sets the
 * stats and adds the player, so a derived fixture has to call it before making its own changes.
 * The helpers write and read the globals and p directly and call no input handler. TearDown clears
 * the patch again, because the grid is global and outlives the test.
 */
#pragma once
// A patch of grid around column 100, row 100 with a floor at row 99 and a player standing on
// it, on the game screen of a 1024 x 768 window with the world camera on the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/group.h"
#include "actors/items.h"
#include "actors/monsters.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/player_needs.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/inventory.h"
#include "character/player.h"
#include "engine/gfx/render.h"
#include "screens/cursor.h"
#include "screens/frame.h"
#include "shell/overlays.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "story/awards.h"
#include "story/scores/server.h"
#include "story/talk.h"
#include "support/harness.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx::test {

using Calls = std::vector<std::string>;

class ScreensWorld : public ::testing::Test {
 protected:
  // Both ends are inclusive: 41 columns by 51 rows. clear_patch does not reach a cell written
  // outside these bounds.
  static constexpr int32_t x0 = 80, x1 = 120, y0 = 80, y1 = 130;

  void SetUp() override {
    reset_game_state();
    reset_buttons_state();
    reset_actors();
    reset_playerdata();
    reset_inventory();
    reset_containers();
    for (auto& b : buff_timers) b = 0;
    g2::gfx::set_client_size(1024, 768);
    ui_scale_x = ui_scale_y = 1.0f;
    clear_patch();
    // Comes after clear_patch, which would wipe the floor again.
    for (int32_t x = x0; x <= x1; ++x) levelmap[cell_index(x, 99)] = 5;  // the floor
    playerdata.energy = playerdata.endurance = playerdata.mana = playerdata.max_food = 10;
    playerdata.next_level = 100;
    playerdata.day = 1;
    arcademode = tutorial = false;
    portal_beam = false;
    frametime = 0.02;
    screen_state = SCREEN_GAME;
    respawn_x = respawn_y = respawn_z = 0;
    add_player();
    p = player;
    // The lines below write through p, so a missing player has to end SetUp here; gtest then skips
    // the test body.
    ASSERT_NE(p, nullptr);
    p->x = 100, p->y = 100, p->z = 0;
    p->status = TStatus::Stehen;
    p->nenergy = p->nEndurance = p->nMana = p->nFood = 10;
    p->noxygen = 4;
    // Needs the position assigned above, since the camera target is taken from p.
    set_actionCam(1, p->x, p->y);
  }
  void TearDown() override {
    clear_patch();
    reset_actors();
    reset_game_state();
  }
  void clear_patch() {
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) {
        levelmap[cell_index(x, y)] = levelback[cell_index(x, y)] = 0;
        levelliquid[cell_index(x, y)] = 0;
      }
  }
  static void cell(int32_t x, int32_t y, uint8_t v) { levelmap[cell_index(x, y)] = v; }
  static uint8_t at(int32_t x, int32_t y) { return levelmap[cell_index(x, y)]; }
  // The cursor on (x, y) relative to the player.
  void aim(float dx, float dy) {
    p->nmousex = dx;
    p->nmousey = dy;
  }
  void click(bool left) {
    mouse_down = true;
    mouse_left = left;
  }
  MeshPlayer* p = nullptr;
};

}  // namespace vdx::test
