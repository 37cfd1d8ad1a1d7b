/*
 * Brings the game's global state to a known start before each test and offers helpers to shape
 * cells, hold keys and step the engine. SetUp resets the modules first, then clears the cells,
 * lays the floor and only then adds the player, whose pointer it keeps in p. TearDown releases the
 * keys, empties the cells and resets the actors. Fixtures built on this one call its SetUp before
 * their own steps.
 */
#pragma once
// A small patch of grid around column 100, row 100 with a floor at row 99, and a player on it.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "actors/group.h"
#include "actors/items.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/player_needs.h"
#include "actors/projectiles.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/player.h"
#include "engine/input.h"
#include "screens/death.h"
#include "screens/hud.h"
#include "screens/selection.h"
#include "actors/combat.h"
#include "shell/frameloop.h"
#include "shell/settings.h"
#include "story/history.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/mouseaction.h"
#include "world/weather.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "world/gameview.h"
#include "actors/monsters.h"
#include "character/inventory.h"

namespace vdx::testing {

class PlayerWorld : public ::testing::Test {
 protected:
  // Both ends belong to the patch. Cells outside it are not cleared here, so a test that writes
  // there has to undo it.
  static constexpr int32_t x0 = 60, x1 = 140, y0 = 60, y1 = 160;

  void SetUp() override {
    reset_settings();
    g2::reset_input();
    reset_actors();
    reset_player_hits();
    reset_projectiles();
    reset_mouseaction();
    reset_weather();
    player_screen_x = player_screen_y = 0;
    portal_target = {0, 0};
    reset_hud();
    reset_death();
    vdx::test::reset_screen_state();
    reset_items();
    reset_spells();
    player = nullptr;
    // add_player makes nothing while this is set, so it has to be off before the call below.
    no_spawn = false;
    reset_playerdata();
    for (auto& d : dayhistory) d.fill(0);
    playerdata.energy = playerdata.endurance = playerdata.mana = 10;
    playerdata.max_food = 10;
    playerdata.day = 1;
    arcademode = false;
    portal_beam = false;
    // 50 updates a second, so run(50) plays one second.
    frametime = 0.02;
    framefactor = 0.05f;
    screen_state = SCREEN_GAME;
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y) {
        levelmap[cell_index(x, y)] = levelliquid[cell_index(x, y)] = 0;
        levelback[cell_index(x, y)] = 0;
      }
    // Row 99 lies inside the patch, so the floor has to come after the clearing.
    fill(x0, 99, x1, 99, 5);  // the floor
    add_player();
    p = player;
    ASSERT_NE(p, nullptr);
    place(100, 100, TStatus::Stehen);
  }
  void TearDown() override {
    g2::reset_input();
    for (int32_t x = x0; x <= x1; ++x)
      for (int32_t y = y0; y <= y1; ++y)
        levelmap[cell_index(x, y)] = levelliquid[cell_index(x, y)] = 0;
    reset_actors();
  }
  static void fill(int32_t ax, int32_t ay, int32_t bx, int32_t by, uint8_t v) {
    for (int32_t x = ax; x <= bx; ++x)
      for (int32_t y = ay; y <= by; ++y) levelmap[cell_index(x, y)] = v;
  }
  static void water(int32_t ax, int32_t ay, int32_t bx, int32_t by) {
    for (int32_t x = ax; x <= bx; ++x)
      for (int32_t y = ay; y <= by; ++y) levelliquid[cell_index(x, y)] = 150;
  }
  // The fall speed is left as it was, so a test that depends on it sets it afterwards.
  void place(float x, float y, TStatus s) {
    p->x = x;
    p->y = y;
    p->z = 0;
    p->status = s;
    p->richt = TRicht::keine;
    // Comes after the status, which decides the frames of the animation.
    set_playeranim(true);
  }
  // A key stays down over all later updates until it is released here or the input is reset.
  static void hold(int32_t scan, bool on) { g2::set_key_held(scan, on); }
  void run(int n) {
    for (int i = 0; i < n; ++i) engine->Update();
  }
  MeshPlayer* p = nullptr;
};

}  // namespace vdx::testing
