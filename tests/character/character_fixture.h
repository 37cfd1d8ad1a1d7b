/*
 * Gives each character test the same starting state by resetting the shared globals in SetUp and
 * pointing player at an actor owned by the fixture. The catalogue is filled again but the unique
 * records are only emptied, so a test that needs them calls init_unique_items. The static helpers
 * fill the inventory and report which sound effect was played.
 */
#pragma once
// A clean character subsystem for each test: catalogue filled, record, inventory and the
// stand-in services reset, a player actor standing at (100, 50).
#include <gtest/gtest.h>

#include "support/harness.h"
#include "actors/group.h"
#include "actors/items.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/spells.h"
#include "actors/sprite.h"
#include "character/crafting.h"
#include "character/inventory.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "character/unique.h"
#include "screens/hints.h"
#include "screens/hud.h"
#include "screens/tips.h"
#include "shell/buttons.h"
#include "shell/random.h"
#include "shell/records.h"
#include "shell/sound.h"
#include "story/history.h"
#include "story/tutorial.h"
#include "world/billboards.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelrender.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "actors/monsters.h"

namespace vdx::testing {

class CharacterTest : public ::testing::Test {
 protected:
  MeshPlayer actor;

  void SetUp() override {
    reset_itemdata();
    init_itemdata();
    reset_uniqueitems();
    reset_playerdata();
    reset_inventory();
    vdx::test::reset_screen_state();
    clear_sfx();
    for (auto& t : screentexts) t.clear();
    reset_buttons();
    // Buttons 0 to 3 have to exist before a test opens a screen, because they are addressed by
    // index.
    for (int i = 0; i < 4; ++i) add_button("", -1, false, 0, 0, 0, 0, 0, 0, 1, 1, false);
    reset_billboards();
    reset_containers();
    reset_items();
    reset_spells();
    player = nullptr;
    no_spawn = false;
    reset_hud();
    reset_tutorial();
    for (auto& d : dayhistory) d.fill(0);
    potionrecipes.fill(TPotionRecipe{});
    enchant_choice = 0;
    // A fixed seed makes random draws repeat from run to run.
    randseed = 12345;
    actor = MeshPlayer{};
    actor.x = 100;
    actor.y = 50;
    player = &actor;
  }
  // The actor dies with the fixture, so the global pointer must not outlive it.
  void TearDown() override { player = nullptr; }

  // With a count of 999 in every slot, a new item finds no room.
  static void fill_inventory(int32_t id, int32_t count) {
    for (int32_t k = 0; k < inventory_slots; ++k) itemslots[static_cast<size_t>(k)] = {id, count};
  }
  // A silent sound system whose slots count their plays, so a test can see which effect a rule
  // played.
  static void clear_sfx() {
    // A new sound system starts with all play counts at zero, so calling this before an action
    // isolates that action's effects.
    soundsystem = std::make_unique<g2::SoundSystem>(g2::SoundSystem::Device::None);
    for (int i = 0; i < 300; ++i) soundsystem->add_sound("missing.wav", g2::SoundType::Sound2D, 0);
  }
  // Returns the highest effect number that has played, counted from SFX_FIRST_SLOT, or -1 if none
  // has. It does not tell which of several effects came last.
  static int32_t last_sfx() {
    int32_t k = -1;
    for (int32_t i = SFX_FIRST_SLOT; i < soundsystem->count(); ++i)
      if (soundsystem->sound(i)->play_count() > 0) k = i - SFX_FIRST_SLOT;
    return k;
  }
};

}  // namespace vdx::testing
