// Scripted key and mouse events through the game's engine-event handlers, headless.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/harness.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "character/crafting.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "engine/input.h"
#include "screens/hud.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "story/awards.h"
#include "shell/app_events.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "story/awards.h"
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
#include "actors/monsters.h"
#include "actors/projectiles.h"
#include "world/arcade.h"

namespace fs = std::filesystem;
using namespace vdx;

namespace {

// The default bindings as scan codes.
constexpr int kEsc = 1, kSpace = 57, kF1 = 59, kL = 38;
constexpr int kInventory = 23, kSkills = 31, kCraft = 46, kMap = 50, kPause = 25;
constexpr int kSlotPrev = 2, kSlotNext = 3, kFight = 33;

const int menu_screens[] = {1, 2, 3, 4, 5, 7, 11, 12};
const int screens_back_to_game[] = {15, 17, 18, 19, 20, 21, 22, 27, 28, 29};
const TStatus strike_states[] = {TStatus::losschlagen,  TStatus::schlagen,
                                 TStatus::sprungschlagen, TStatus::stechenhoch,
                                 TStatus::stechenseite, TStatus::stechenunten,
                                 TStatus::verteidigen};

// The game screen was set up again: its texts are back.
bool game_set_up() { return screentexts[75] == "Action"; }

// A station block beside the hero for one test, taken away after.
struct Station {
  int32_t x, y;
  Station(const MeshPlayer& p, uint8_t block) : x(int32_t(p.x) + 1), y(int32_t(p.y)) {
    put_map(x, y, block);
    station = 0;
  }
  ~Station() { put_map(x, y, 0); }
};

class Events : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vdx_events_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::create_directories(dir_ / "Buildings");
    saved_app_dir_ = app_dir;
    app_dir = dir_.string() + "/";
    fresh();
  }
  void TearDown() override {
    player = nullptr;
    app_dir = saved_app_dir_;
    fs::remove_all(dir_);
    reset_settings();
    vdx::test::reset_screen_state();
    reset_lights();
    reset_levelrender();
    reset_gameview();
    reset_weather();
    reset_mouseaction();
    reset_particles();
    reset_monsters();
    reset_projectiles();
    reset_worldfiles();
    reset_containers();
    reset_arcade();
    reset_inventory();
    reset_awards();
    reset_item_screens();
    new_portal_x = new_portal_y = 0;
  }
  // A running game on screen 8, a second into the scene, default bindings, nothing open.
  void fresh(int screen = 8) {
    screentexts[75].clear();
    reset_settings();
    load_settings();  // no Game.ini: the default bindings
    vdx::test::reset_screen_state();
    reset_lights();
    reset_levelrender();
    reset_gameview();
    reset_weather();
    reset_mouseaction();
    reset_particles();
    reset_monsters();
    reset_projectiles();
    reset_worldfiles();
    reset_containers();
    reset_arcade();
    reset_inventory();
    reset_awards();
    reset_item_screens();
    new_portal_x = new_portal_y = 0;
    // The view extents of a wide window: 24 cells right and left, 14 up and down.
    view_right = view_left = 24;
    view_up = view_down = 14;
    reset_app_events();
    g2::reset_input();
    craft_product = 0;
    hero_ = MeshPlayer{};
    hero_.x = 7500;
    hero_.y = 1500;
    player = &hero_;
    screen_state = static_cast<uint8_t>(screen);
    scene_time = 2.0;
  }
  void tap(int scan) {
    app_key_down(scan);
    app_key_up(scan);
  }
  fs::path dir_;
  std::string saved_app_dir_;
  MeshPlayer hero_;
};

// ---- Esc and the first-visit hints

TEST_F(Events, EscWithAHintOpenOnlyClosesThatHint) {
  const struct {
    int screen;
    bool overview, fight, talk, container;
    int flag;
  } cases[] = {
      {8, true, false, false, false, 3},
      {8, false, false, false, false, 5},
      {8, false, true, false, false, 7},
      {8, false, false, false, false, 13},
      {17, false, false, false, false, 0},
      {17, false, false, true, false, 1},
      {17, false, false, false, true, 2},
      {29, false, false, false, false, 4},
      {18, false, false, false, false, 6},
      {19, false, false, false, false, 8},
      {20, false, false, false, false, 14},
      {15, false, false, false, false, 9},
      {21, false, false, false, false, 11},
      {22, false, false, false, false, 12},
      {26, false, false, false, false, 15},
      {27, false, false, false, false, 10},
      {25, false, false, false, false, 16},
  };
  for (const auto& c : cases) {
    fresh(c.screen);
    overview = c.overview;
    fightmode = c.fight;
    npc_talk = c.talk;
    opened_container = c.container ? 3 : -1;
    rest_dialog = c.screen == 8 && !c.overview;  // what Esc would close otherwise
    // A Work Bench chosen with its Wood at hand: closing the craft hint enables Craft.
    init_craftRequire();
    craft_product = 102;
    itemslots[0] = {1004, 12};
    reset_buttons();
    add_button("Craft", -1, false, 0, 0, 0, 0, 0, 0, 1, 1, false);
    mouse_down = true;
    screenhints[static_cast<size_t>(c.flag)] = true;
    hint_lines[0] = "First visit";
    app_key_down(kEsc);
    SCOPED_TRACE("screen " + std::to_string(c.screen) + " hint " + std::to_string(c.flag));
    EXPECT_FALSE(screenhints[static_cast<size_t>(c.flag)]);
    EXPECT_TRUE(hint_lines[0].empty());
    EXPECT_EQ(buttons[0].bolenabled != 0, c.screen == 19);
    EXPECT_EQ(screen_state, c.screen);
    EXPECT_EQ(overview, c.overview);
    EXPECT_EQ(npc_talk, c.talk);
    EXPECT_EQ(rest_dialog, c.screen == 8 && !c.overview);
    EXPECT_FALSE(quit_request);
    EXPECT_FALSE(mouse_down);
  }
}

TEST_F(Events, HintRowsNeedTheirConditions) {
  // The controls hint is not Esc's while the overview is open: Esc closes the overview.
  overview = true;
  screenhints[5] = true;
  app_key_down(kEsc);
  EXPECT_TRUE(screenhints[5]);
  EXPECT_FALSE(overview);
  EXPECT_FALSE(quit_request);

  // The fight hint only in fight mode.
  fresh();
  screenhints[7] = true;
  app_key_down(kEsc);
  EXPECT_TRUE(screenhints[7]);
  EXPECT_TRUE(quit_request);

  // One hint a press, in the table's order.
  fresh();
  fightmode = true;
  screenhints[5] = screenhints[7] = true;
  app_key_down(kEsc);
  EXPECT_FALSE(screenhints[5]);
  EXPECT_TRUE(screenhints[7]);
  app_key_down(kEsc);
  EXPECT_FALSE(screenhints[7]);
  EXPECT_FALSE(quit_request);

  // The inventory hint is not Esc's while a container is open: Esc leaves the screen.
  fresh(17);
  opened_container = 0;
  screenhints[0] = true;
  app_key_down(kEsc);
  EXPECT_TRUE(screenhints[0]);
  EXPECT_EQ(screen_state, 8);
}

TEST_F(Events, MenuScreensTakeNoShortcut) {
  for (const int s : menu_screens) {
    fresh(s);
    mouse_down = true;
    for (const int key : {kEsc, kSpace, kInventory, kSkills, kCraft, kMap, kSlotPrev, kSlotNext,
                          kL, kF1, kF1 + 9, kPause})
      tap(key);
    SCOPED_TRACE("screen " + std::to_string(s));
    EXPECT_EQ(screen_state, s);
    EXPECT_FALSE(quit_request || overview || paused);
    EXPECT_EQ(selected_slot, 0);
    EXPECT_FALSE(mouse_down);  // Esc still drops a pending click
  }
}

TEST_F(Events, EscLeavesTheItemAndJournalScreensForTheGame) {
  for (const int s : screens_back_to_game) {
    for (const bool talk : {false, true}) {
      for (const bool arcade : {false, true}) {
        fresh(s);
        npc_talk = talk;
        arcademode = arcade;
        app_key_down(kEsc);
        SCOPED_TRACE("screen " + std::to_string(s) + (talk ? " talking" : "") +
                     (arcade ? " arcade" : ""));
        EXPECT_EQ(screen_state, 8);
        EXPECT_FALSE(quit_request);
        EXPECT_EQ(npc_talk, talk && !arcade);
        EXPECT_TRUE(game_set_up());
        // A talk still open comes back on its menu page with its four buttons.
        if (talk && !arcade) {
          EXPECT_EQ(button_count, 4);
          EXPECT_EQ(screentexts[106], "Quit");
        }
      }
    }
  }
}

TEST_F(Events, EscInTheGameClosesOneOverlayAPressThenAsksToQuit) {
  portal_menu = rest_dialog = npc_talk = true;
  app_key_down(kEsc);
  EXPECT_FALSE(portal_menu);
  EXPECT_TRUE(rest_dialog && npc_talk);
  app_key_down(kEsc);
  EXPECT_FALSE(rest_dialog);
  EXPECT_TRUE(npc_talk);
  EXPECT_EQ(screen_state, 8);
  app_key_down(kEsc);
  EXPECT_FALSE(npc_talk);
  EXPECT_TRUE(game_set_up());
  EXPECT_FALSE(quit_request);
  app_key_down(kEsc);
  EXPECT_TRUE(quit_request);
  EXPECT_EQ(screen_state, 8);

  // Releasing Esc takes the request back, once the scene is a second old.
  scene_time = 0.5;
  app_key_up(kEsc);
  EXPECT_TRUE(quit_request);
  scene_time = 1.5;
  app_key_up(kEsc);
  EXPECT_FALSE(quit_request);
}

TEST_F(Events, EscElsewhereAsksToQuit) {
  for (const int s : {0, 6, 13, 23, 24, 25, 26, 30}) {
    fresh(s);
    app_key_down(kEsc);
    EXPECT_TRUE(quit_request) << s;
    EXPECT_EQ(screen_state, s);
  }
}

// ---- Mouse buttons

TEST_F(Events, MiddleButtonStepsTheSlotAndWraps) {
  for (int want : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}) {
    app_mouse_down(2);
    app_mouse_up(2);
    EXPECT_EQ(selected_slot, want);
  }
  selected_slot = -1;  // no slot chosen
  app_mouse_down(2);
  EXPECT_EQ(selected_slot, 0);

  screen_state = SCREEN_INVENTORY;
  app_mouse_down(2);
  EXPECT_EQ(selected_slot, 0);
  screen_state = SCREEN_GAME;
  player = nullptr;
  app_mouse_down(2);
  EXPECT_EQ(selected_slot, 0);
}

TEST_F(Events, ButtonsSetAndClearTheClickStates) {
  app_mouse_down(0);
  EXPECT_EQ(hero_.isLeftClicked, 1.0f);
  EXPECT_EQ(hero_.isRightClicked, 0.0f);
  app_mouse_down(1);
  EXPECT_EQ(hero_.isRightClicked, 1.0f);
  app_mouse_up(0);
  EXPECT_EQ(hero_.isLeftClicked, 0.0f);
  EXPECT_EQ(hero_.isRightClicked, 1.0f);
  EXPECT_TRUE(input_released);
  app_mouse_up(1);
  EXPECT_EQ(hero_.isRightClicked, 0.0f);

  // Off the game screen only the release is noted.
  fresh(17);
  app_mouse_down(0);
  EXPECT_EQ(hero_.isLeftClicked, 0.0f);
  hero_.isLeftClicked = 3;
  app_mouse_up(0);
  EXPECT_EQ(hero_.isLeftClicked, 3.0f);
  EXPECT_TRUE(input_released);
}

// ---- Quick slots and the slot keys

TEST_F(Events, FunctionKeysWhileThePlayerSwingsAreIgnored) {
  for (const TStatus s : strike_states) {
    for (int k = 0; k < 10; ++k) {
      fresh();
      itemslots[size_t(k)] = {21, 3};
      hero_.status = s;
      app_key_down(kF1 + k);
      EXPECT_EQ(itemslots[size_t(k)], (TItemSlot{21, 3})) << "status " << int(s) << " F" << k + 1;
      EXPECT_EQ(cursor_item.count, 0);
      EXPECT_EQ(hero_.isFClicked, 0.0f);
    }
  }
}

TEST_F(Events, FunctionKeysUseTheirSlot) {
  // A key takes its slot's stack into the empty hand and selects the slot.
  for (int k = 0; k < 10; ++k) {
    fresh();
    itemslots[size_t(k)] = {21, 3};
    hero_.status = TStatus::rennen;
    app_key_down(kF1 + k);
    EXPECT_EQ(cursor_item, (TItemSlot{21, 3})) << "F" << k + 1;
    EXPECT_EQ(itemslots[size_t(k)].count, 0);
    EXPECT_EQ(selected_slot, k);
    EXPECT_EQ(use_slot, k);
    EXPECT_EQ(hero_.isFClicked, 1.0f);
  }
  // A held key keeps its hold value.
  fresh();
  hero_.isFClicked = 2.5f;
  app_key_down(kF1 + 2);
  EXPECT_EQ(hero_.isFClicked, 2.5f);
  // Releasing it ends the use.
  use_slot = 2;
  app_key_up(kF1 + 2);
  EXPECT_EQ(hero_.isFClicked, 0.0f);
  EXPECT_EQ(use_slot, -1);
  // Only in the game.
  fresh(17);
  itemslots[0] = {21, 3};
  app_key_down(kF1);
  EXPECT_EQ(itemslots[0], (TItemSlot{21, 3}));
  EXPECT_EQ(cursor_item.count, 0);
}

TEST_F(Events, SlotKeysStepAndWrap) {
  app_key_down(kSlotPrev);
  EXPECT_EQ(selected_slot, 9);
  app_key_down(kSlotNext);
  EXPECT_EQ(selected_slot, 0);
  selected_slot = 4;
  app_key_down(kSlotNext);
  EXPECT_EQ(selected_slot, 5);
  selected_slot = 9;
  app_key_down(kSlotNext);
  EXPECT_EQ(selected_slot, 0);
}

// ---- Pause

TEST_F(Events, PauseTogglesOnReleaseOnly) {
  app_key_down(kPause);
  EXPECT_FALSE(paused);
  app_key_up(kPause);
  EXPECT_TRUE(paused);
  EXPECT_EQ(screentexts[145], "Press P to continue or ESC to end game");
  screentexts[145] = "kept";
  tap(kPause);
  EXPECT_FALSE(paused);
  EXPECT_EQ(screentexts[145], "kept");  // unpausing writes nothing
}

TEST_F(Events, PauseOnlyWhereAllowed) {
  bool* const blockers[] = {&overview, &portal_naming, &building_naming, &portal_menu,
                            &rest_dialog};
  for (bool* b : blockers) {
    fresh();
    *b = true;
    app_key_up(kPause);
    EXPECT_FALSE(paused);
  }
  for (const int s : menu_screens) {
    fresh(s);
    app_key_up(kPause);
    EXPECT_FALSE(paused) << s;
  }
  // The talk overlay and the other screens do not block it.
  fresh();
  npc_talk = true;
  app_key_up(kPause);
  EXPECT_TRUE(paused);
  for (const int s : {0, 15, 17, 25}) {
    fresh(s);
    app_key_up(kPause);
    EXPECT_TRUE(paused) << s;
  }
}

// ---- The overview and the screens behind it

TEST_F(Events, SpaceOpensAndClosesTheOverview) {
  const Station anvil(hero_, 107);
  mouse_down = true;
  app_key_down(kSpace);
  EXPECT_TRUE(overview);
  EXPECT_FALSE(mouse_down);
  EXPECT_EQ(station, 107);  // the station search ran, and opened nothing
  EXPECT_EQ(screen_state, 8);
  app_key_down(kSpace);
  EXPECT_TRUE(overview);  // the scene is only just reset
  scene_time = 1.01;
  app_key_down(kSpace);
  EXPECT_FALSE(overview);
  EXPECT_EQ(screen_state, 8);
  EXPECT_TRUE(game_set_up());

  for (bool* b : {&portal_menu, &portal_naming, &building_naming, &npc_talk, &rest_dialog}) {
    fresh();
    *b = true;
    app_key_down(kSpace);
    EXPECT_FALSE(overview);
    EXPECT_EQ(screen_state, 8);
  }
  fresh();
  scene_time = 1.0;
  app_key_down(kSpace);
  EXPECT_FALSE(overview);
}

TEST_F(Events, InventoryAndSkillKeys) {
  const Station anvil(hero_, 107);
  app_key_down(kInventory);
  EXPECT_TRUE(overview);
  EXPECT_EQ(station, 107);

  fresh(17);
  app_key_down(kInventory);
  EXPECT_EQ(screen_state, 8);
  EXPECT_FALSE(overview);
  EXPECT_TRUE(game_set_up());

  fresh(17);
  building_naming = true;
  app_key_down(kInventory);
  EXPECT_EQ(screen_state, 17);

  fresh(18);
  app_key_down(kSkills);
  EXPECT_EQ(screen_state, 8);
  EXPECT_TRUE(game_set_up());
  fresh(17);
  app_key_down(kSkills);  // only the character screen
  EXPECT_EQ(screen_state, 17);
}

TEST_F(Events, CraftKeyOpensTheCraftScreenOnlyOnFirmGround) {
  hero_.richt = TRicht::links;
  hero_.nrotateto = -1.5f;
  {
    // Beside an anvil the craft screen offers the anvil's list.
    const Station anvil(hero_, 107);
    app_key_down(kCraft);
    EXPECT_EQ(screen_state, 19);
    EXPECT_EQ(hero_.richt, TRicht::oben);
    EXPECT_EQ(hero_.nrotateto, 0.0f);
    EXPECT_EQ(station, 107);
    EXPECT_EQ(craft_list[0], 112);
    EXPECT_EQ(craft_product, 0);
  }

  for (const TStatus s : {TStatus::springen, TStatus::fallen, TStatus::fliegen}) {
    fresh();
    hero_.status = s;
    app_key_down(kCraft);
    EXPECT_EQ(screen_state, 8);
  }
  fresh();
  player = nullptr;
  app_key_down(kCraft);
  EXPECT_EQ(screen_state, 8);

  fresh(19);
  app_key_down(kCraft);
  EXPECT_EQ(screen_state, 8);
  EXPECT_TRUE(game_set_up());
}

TEST_F(Events, MapKey) {
  fresh(15);
  app_key_down(kMap);
  EXPECT_EQ(screen_state, 8);
  EXPECT_TRUE(game_set_up());

  fresh();
  const Station anvil(hero_, 107);
  mouse_down = true;
  app_key_down(kMap);
  EXPECT_TRUE(overview);
  EXPECT_FALSE(mouse_down);
  EXPECT_EQ(station, 107);
  EXPECT_EQ(screen_state, 8);

  fresh();
  rest_dialog = true;
  app_key_down(kMap);
  EXPECT_FALSE(overview);
}

// ---- Building capture and the blueprint browser

TEST_F(Events, EndingACaptureProposesTheFirstFreeName) {
  std::ofstream(dir_ / "Buildings" / "Building0.bui") << "x";
  std::ofstream(dir_ / "Buildings" / "Building1.bui") << "x";
  capture_mode = capture_started = true;
  capture_zoom = 4;
  status_timer = 1;  // the HUD counts the status line down in the frame it draws
  frametime = 0.02;
  capture_x1 = 300, capture_y1 = 210, capture_x2 = 310, capture_y2 = 200;
  levelmap[cell_index(301, 202)] = 20;
  blueprint.front[0] = 99;
  app_key_down(kEsc);
  // The marked region is the blueprint now, from its lower-left corner.
  EXPECT_EQ(blueprint.front[1 * BLUEPRINT_SIZE + 2], 20);
  EXPECT_EQ(blueprint.front[0], 0);
  levelmap[cell_index(301, 202)] = 0;
  EXPECT_EQ(building_name, "Building2");
  EXPECT_EQ(edit_text, "Building2");
  EXPECT_TRUE(building_naming);
  EXPECT_FALSE(capture_mode || capture_started || capture_done);
  EXPECT_EQ(capture_zoom, 666.0f);
  EXPECT_EQ(screen_state, 8);
  EXPECT_FLOAT_EQ(status_timer, 0.98f);
  EXPECT_GT(level_walk_stats.visited[1], 0);  // one world frame was walked
  ASSERT_EQ(button_count, 1);
  EXPECT_EQ(buttons[0].stext, "Save Building");
}

TEST_F(Events, CaptureKeysFirstLeaveTheZoomThenEndIt) {
  capture_mode = capture_done = true;
  app_key_down(kEsc);
  EXPECT_FALSE(capture_done);
  EXPECT_TRUE(capture_mode);
  EXPECT_EQ(screen_state, 8);
  app_key_down(kEsc);
  EXPECT_FALSE(capture_mode);
  EXPECT_EQ(building_name, "Building0");

  // Space ends it too, when it does not open the overview.
  fresh();
  capture_mode = true;
  scene_time = 0.5;
  app_key_down(kSpace);
  EXPECT_FALSE(capture_mode);
  EXPECT_FALSE(overview);

  // Not while a name is being typed.
  fresh();
  capture_mode = portal_naming = true;
  app_key_down(kEsc);
  EXPECT_TRUE(capture_mode);
}

TEST_F(Events, LOpensTheBlueprintBrowser) {
  std::ofstream(dir_ / "Buildings" / "Tower.bui") << "x";
  file_chosen = true;
  app_key_down(kL);
  EXPECT_EQ(screen_state, 24);
  EXPECT_EQ(prev_screen, 8);
  EXPECT_EQ(last_name, "*.bui");
  EXPECT_FALSE(file_chosen);
  // The blueprints are listed and the third button builds one into this game.
  EXPECT_EQ(file_count, 1);
  EXPECT_EQ(screentexts[0], "Tower.bui");
  ASSERT_EQ(button_count, 3);
  EXPECT_EQ(buttons[2].stext, "Load");

  for (bool* b : {&overview, &portal_naming, &building_naming, &portal_menu}) {
    fresh();
    *b = true;
    app_key_down(kL);
    EXPECT_EQ(screen_state, 8);
  }
  fresh();
  player = nullptr;
  app_key_down(kL);
  EXPECT_EQ(screen_state, 8);
}

// ---- Keys with no shortcut of their own

TEST_F(Events, FightKeyHoldsFightModeAndKey27IsIgnored) {
  app_key_down(kFight);
  EXPECT_TRUE(fkey_mode);
  app_key_up(kFight);
  EXPECT_FALSE(fkey_mode);

  key_fire2 = 27;  // bound to the one ignored code
  app_key_down(27);
  EXPECT_FALSE(fkey_mode);
}

TEST_F(Events, ScanCodeZeroIsNoKey) {
  keytable[KEY_INVENTORY] = 0;  // an unbound action
  keytable[KEY_PAUSE] = 0;
  tap(0);
  EXPECT_FALSE(overview);
  EXPECT_FALSE(paused);
  EXPECT_FALSE(input_released);
}

TEST_F(Events, AFailingToolActionIsLoggedByTheAction) {
  probe::award_check_throws = true;
  itemslots[0] = {21, 3};
  ::testing::internal::CaptureStderr();
  app_key_down(kF1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  std::ifstream log(dir_ / "Errorlog.txt");
  const std::string file((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  const std::string line = "Error in Mouseaction";
  EXPECT_TRUE(err.find(line) != std::string::npos || file.find(line) != std::string::npos)
      << err << file;
  // The action ended before it moved anything; the key still counts as held.
  EXPECT_EQ(itemslots[0], (TItemSlot{21, 3}));
  EXPECT_EQ(hero_.isFClicked, 1.0f);
}

// ---- Mouse moves and the aim

TEST_F(Events, FullScreenAimFollowsTheMovement) {
  cfg_fullscreen = true;  // view 24 right and left, 14 up and down, camera distance 22
  const struct {
    int dx, dy;
    float x, y;
  } steps[] = {
      {48, 0, 2.0f, 0.0f},      {-24, 0, 1.0f, 0.0f},       {0, -40, 1.0f, 2.0f},
      {0, 30, 1.0f, 0.5f},      {10000, 0, 23.0f, 0.5f},    {-100000, 0, -23.0f, 0.5f},
      {0, -100000, -23.0f, 10.7f}, {0, 100000, -23.0f, -5.0f},
  };
  for (const auto& s : steps) {
    app_mouse_move(s.dx, s.dy);
    EXPECT_FLOAT_EQ(hero_.nmousex, s.x) << s.dx << "," << s.dy;
    EXPECT_FLOAT_EQ(hero_.nmousey, s.y) << s.dx << "," << s.dy;
  }
  EXPECT_FLOAT_EQ(prev_aim_y, 10.7f);
}

TEST_F(Events, AimLimitsFollowTheCameraAndCaptureLiftsThem) {
  cfg_fullscreen = true;
  camera_distance = 0;  // f = 1.7: the limits lie inside the movement bounds
  app_mouse_move(100000, 0);
  EXPECT_FLOAT_EQ(hero_.nmousex, 24 / 1.7f);
  app_mouse_move(-100000, 100000);
  EXPECT_FLOAT_EQ(hero_.nmousex, -24 / 1.7f);
  EXPECT_FLOAT_EQ(hero_.nmousey, -5.0f);

  capture_mode = true;
  app_mouse_move(0, 100000);
  EXPECT_FLOAT_EQ(hero_.nmousey, -16.0f);
  app_mouse_move(-100000, 0);
  EXPECT_FLOAT_EQ(hero_.nmousex, -23.0f);
}

// The window's middle aims at the player, at any window size and place on the screen.
TEST_F(Events, WindowedAimFollowsThePointerInTheWindow) {
  cfg_fullscreen = false;
  const struct {
    int px, py;
    float sx, sy;
    bool capture;
    float x, y;
  } cases[] = {
      {612, 334, 1, 1, false, 6.25f, 50.0f / 14},
      {512, 384, 1, 1, false, 0.0f, 0.0f},
      {412, 434, 1, 1, false, -6.25f, -50.0f / 14},  // left of and below the middle
      {1224, 668, 2, 2, false, 6.25f, 50.0f / 14},   // the same spot of a window twice the size
      {612, 334, 1, 1, true, 5.0f, 3.125f},          // capture zoom 10: divisors 20 and 16
  };
  for (const auto& c : cases) {
    fresh();
    cfg_fullscreen = false;
    ui_scale_x = c.sx;
    ui_scale_y = c.sy;
    capture_mode = c.capture;
    capture_zoom = 10;
    g2::set_pointer(c.px, c.py);
    app_mouse_move(3, 3);
    EXPECT_FLOAT_EQ(hero_.nmousex, c.x) << c.px << "," << c.py;
    EXPECT_FLOAT_EQ(hero_.nmousey, c.y) << c.px << "," << c.py;
  }
}

TEST_F(Events, MovingTheAimToAnotherCellRestartsTheClicks) {
  cfg_fullscreen = true;
  hero_.isLeftClicked = 1;     // just pressed
  hero_.isRightClicked = 2.5;  // held
  hero_.isFClicked = 1.5;
  hero_.nmousex = 0.4f;
  app_mouse_move(2, 0);  // 0.4 -> 0.483: same cell
  EXPECT_EQ(hero_.isLeftClicked, 1.0f);
  EXPECT_EQ(hero_.isRightClicked, 2.5f);
  hero_.nmousex = 1.5f;
  app_mouse_move(12, 0);  // 1.5 -> 2.0: rounds to 2 both times
  EXPECT_EQ(hero_.isLeftClicked, 1.0f);
  app_mouse_move(24, 0);  // 2.0 -> 3.0
  EXPECT_EQ(hero_.isLeftClicked, 0.0f);
  EXPECT_EQ(hero_.isRightClicked, 1.0f);
  EXPECT_EQ(hero_.isFClicked, 1.0f);
  EXPECT_FLOAT_EQ(prev_aim_x, 2.0f);
  app_mouse_move(0, -20);  // a row up
  EXPECT_EQ(hero_.isRightClicked, 0.0f);
}

TEST_F(Events, MouseMovesOutsideTheGameAreIgnored) {
  cfg_fullscreen = true;
  hero_.nmousex = 3;
  prev_aim_x = 9;
  screen_state = SCREEN_INVENTORY;
  app_mouse_move(100, 100);
  EXPECT_EQ(hero_.nmousex, 3.0f);
  EXPECT_EQ(prev_aim_x, 9.0f);
  screen_state = SCREEN_GAME;
  player = nullptr;
  app_mouse_move(100, 100);
  EXPECT_EQ(prev_aim_x, 9.0f);
}

}  // namespace
