// The window's mouse events routed to the open screen: the common work, the order of the
// checks, the game screen's own clicks and the release.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "story/talk.h"
#include "actors/player.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "engine/input.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/hints.h"
#include "screens/input_routing.h"
#include "screens/selection.h"
#include "screens/spawning.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/portraits.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "story/talk.h"
#include "story/tutorial.h"
#include "support/harness.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"
#include "actors/monsters.h"

namespace fs = std::filesystem;

namespace vdx::test {
namespace {


// Sends window mouse events to the handlers and checks the globals they change. The player is
// hero_, a member of the fixture, so no player has to be spawned, and files go to a temporary
// directory. Tests choose a button by writing hovered_button themselves, which lets a press be
// checked without a move event before it.
class MouseRouting : public ::testing::Test {
 protected:
  // The table-driven tests call this again for each row, so it has to undo whatever an earlier row
  // left behind. dir_ stays the same across those calls, and create_directories accepts a
  // directory that already exists.
  void SetUp() override {
    reset_settings();
    vdx::test::reset_screen_state();
    reset_buttons_state();
    reset_death();
    reset_weather();
    show_hints = false;
    new_portal_x = new_portal_y = 0;
    reset_talk();
    reset_tutorial();
    overview_choice = -1;
    reset_input_routing();
    reset_frame();
    reset_containers();
    g2::reset_input();
    app_dir = dir_.path();
    fs::create_directories(dir_.file("Buildings"));
    ui_scale_x = ui_scale_y = 1.0f;
    hero_ = MeshPlayer{};
    hero_.x = 7500;
    hero_.y = 1500;
    player = &hero_;
    screen_state = SCREEN_GAME;
    scene_time = 2.0;
  }
  void TearDown() override {
    // player points into this fixture, which is destroyed after the test, so the pointer must not
    // outlive it.
    player = nullptr;
    vdx::test::reset_screen_state();
    reset_buttons_state();
    reset_death();
    reset_weather();
    show_hints = false;
    new_portal_x = new_portal_y = 0;
    reset_talk();
    reset_tutorial();
    overview_choice = -1;
    app_dir.clear();
  }
  // One button 0 in the table, hovered.
  static void hover_button(bool enabled = true) {
    // The new button has index 0 only while the table is empty. On a filled table the hover still
    // goes to the first entry, not to the one added here.
    add_button("OK", -1, false, 400, 400, 0, 400, 400, 0, 0.6f, 0.6f, enabled);
    hovered_button = 0;
  }
  // A press without its release; a test that needs the release calls FormMouseUp itself.
  static void click(int button = 0, int x = 500, int y = 500) {
    FormMouseDown(button, 0, x, y);
  }
  TempDir dir_;
  MeshPlayer hero_;
};

// Screens 1 to 7 and 11 are played through window events in their own tests; here, that a
// press reaches each screen's branch (the item screens' button 0 leaves for the game) and that
// screens without their own module take none.
TEST_F(MouseRouting, EachScreenGetsItsOwnPressBranch) {
  const struct {
    int screen, after;
  } cases[] = {
      {1, 2},  // the hovered first button opens the character selection
      {4, 7},    // "Options"
      {7, 1},    // "Main Menu"
      {11, 12},  // "ONLINE HIGH"
      {17, 8}, {18, 8}, {29, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    // Empties the button table and restores the state, so the button added for this row is again
    // the first and the previous row's screen change is gone.
    SetUp();
    screen_state = static_cast<uint8_t>(c.screen);
    ui_scale_x = ui_scale_y = 2.0f;  // a 2048 x 1536 window
    hover_button();
    click(0, 512, 384);
    EXPECT_EQ(screen_state, c.after);
  }
}

TEST_F(MouseRouting, AClickOffTheButtonsOfTheMainMenuDoesNothing) {
  screen_state = SCREEN_MENU;
  click();
  EXPECT_EQ(screen_state, 1);
}

// mouse_left follows the button in each row, even on screens 1 and 17 where mouse_down stays
// false. So mouse_left alone does not mean that a click is pending; mouse_down has to be checked
// first.
TEST_F(MouseRouting, AWorldClickOnTheGameScreenIsPendingUntilTheRelease) {
  const struct {
    int screen, button;
    bool down, left;
  } cases[] = {
      {8, 0, true, true},
      {8, 1, true, false},
      {1, 0, false, true},
      {17, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << "/" << c.button);
    SetUp();
    screen_state = static_cast<uint8_t>(c.screen);
    click(c.button);
    EXPECT_EQ(mouse_down, c.down);
    EXPECT_EQ(mouse_left, c.left);
    FormMouseUp(c.button, 0, 500, 500);
    EXPECT_FALSE(mouse_down);
  }
}

TEST_F(MouseRouting, APendingGameHintTakesTheClickOneHintPerClick) {
  // All three hints are open at once, so the clicks below also fix their order: 5, then 7, then
  // 13. Both modes are switched on because hints 7 and 13 take a click only in their own mode.
  screenhints[5] = screenhints[7] = screenhints[13] = true;
  fightmode = arcademode = true;
  // Any value other than 0 would do; it makes the restart of the clock visible.
  scene_time = 3;
  click();
  EXPECT_FALSE(screenhints[5]);
  EXPECT_EQ(scene_time, 0) << "closing the controls hint restarts the scene clock";
  EXPECT_TRUE(screenhints[7]);
  click();
  EXPECT_FALSE(screenhints[7]);
  EXPECT_TRUE(screenhints[13]);
  click();
  EXPECT_FALSE(screenhints[13]);
  arcademode = false;
}

TEST_F(MouseRouting, HintsNotOnShowLetTheClickThrough) {
  // The fight hint shows only in fight mode and the arcade hint only in arcade mode.
  screenhints[7] = screenhints[13] = true;
  // The rest dialog is the probe: its first button sets sleeping, which can happen only if the
  // click gets past the two hints.
  rest_dialog = true;
  hover_button();
  click();
  EXPECT_TRUE(sleeping);
  EXPECT_TRUE(screenhints[7]);
  EXPECT_TRUE(screenhints[13]);
}

TEST_F(MouseRouting, TheHelpIconOpensTheScreensHintAgain) {
  // Screen 17 appears three times because its hint depends on what is open: flag 0 by itself, 1
  // during a talk and 2 with a container. The game screen is listed only with the overview open,
  // since without it the same spot is a world click.
  const struct {
    int screen;
    bool overview, talk, container;
    int flag;
  } cases[] = {
      {8, true, false, false, 3},   {17, false, false, false, 0}, {17, false, true, false, 1},
      {17, false, false, true, 2},  {29, false, false, false, 4}, {18, false, false, false, 6},
      {19, false, false, false, 8}, {15, false, false, false, 9}, {27, false, false, false, 10},
      {21, false, false, false, 11}, {22, false, false, false, 12}, {20, false, false, false, 14},
      {26, false, false, false, 15}, {25, false, false, false, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    SetUp();
    screen_state = static_cast<uint8_t>(c.screen);
    overview = c.overview;
    npc_talk = c.talk;
    opened_container = c.container ? 3 : -1;
    // Stale text, to show that opening a hint also clears the lines of the one before.
    hint_lines[0] = "old";
    click(0, 40, 40);
    EXPECT_TRUE(screenhints[static_cast<size_t>(c.flag)]);
    EXPECT_EQ(hint_lines[0], "");
    // Without this the flag set by the first click would still be true and the check after the
    // second click would fail.
    screenhints.fill(false);
    click(0, 73, 40);  // just outside the icon
    EXPECT_FALSE(screenhints[static_cast<size_t>(c.flag)]);
  }
  opened_container = -1;
}

TEST_F(MouseRouting, TheHelpIconInThePlainGameScreenIsAWorldClick) {
  click(0, 40, 40);
  EXPECT_TRUE(mouse_down);
  EXPECT_FALSE(screenhints[3]);
  EXPECT_FALSE(screenhints[5]);
}

TEST_F(MouseRouting, TheTalkOverlaysQuitButtonsEndTheTalk) {
  // The same index means different things on the two pages: button 0 ends the talk on page 1 but
  // not on page 0, where button 3 does.
  const struct {
    int button, page;
    bool ends;
  } cases[] = {{3, 0, true}, {0, 1, true}, {0, 0, false}, {1, 0, false}, {2, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button << "/" << c.page);
    SetUp();
    for (int i = 0; i < 4; ++i) add_button("b", -1, false, 0, 0, 0, 0, 0, 0, 0.6f, 0.6f, true);
    hovered_button = c.button;
    talk_npc = 31;
    talk_page = c.page;
    npc_talk = true;
    // Emptied first, so that text found here after the click proves the setup ran, and an entry
    // still empty proves it did not.
    screentexts[122].clear();
    click();
    EXPECT_EQ(npc_talk, !c.ends);
    EXPECT_EQ(!screentexts[122].empty(), c.ends) << "the game set up again";
  }
}

// Button 0 starts the sleep but leaves the dialog open; only button 1 closes it. The second click
// relies on the dialog still being there.
TEST_F(MouseRouting, TheRestDialogsButtons) {
  rest_dialog = true;
  for (int i = 0; i < 2; ++i) add_button("b", -1, false, 0, 0, 0, 0, 0, 0, 0.6f, 0.6f, true);
  hovered_button = 0;
  click();
  EXPECT_TRUE(sleeping);
  EXPECT_TRUE(rest_dialog);
  hovered_button = 1;
  click();
  EXPECT_FALSE(rest_dialog);
}

TEST_F(MouseRouting, APortalListRowChoosesTheNthKnownPortal) {
  add_portal(100, 200, "Alpha", false, true);
  // Not known to the player, so it takes up no row. The click at y 212 is the second row and has
  // to give Beta, not this portal.
  add_portal(110, 200, "Hidden", false, false);
  add_portal(120, 210, "Beta", false, true);
  portal_menu = true;
  // Starts disabled; choosing a row is what enables it, as checked after the loop.
  add_button("Use", -1, false, 0, 0, 0, 0, 0, 0, 0.6f, 0.6f, false);
  add_button("Exit", -1, false, 0, 0, 0, 0, 0, 0, 0.6f, 0.6f, true);
  // No button is hovered, so the clicks below are judged by their y position.
  hovered_button = -1;
  const struct {
    int y;
    std::string name;
  } rows[] = {{190, "Alpha"}, {212, "Beta"}, {250, "Beta"} /* beyond the last: unchanged */,
              {140, "Beta"} /* above the first row */};
  // The rows run in order without a new SetUp: the last two expect Beta because the second click
  // chose it and a miss keeps the choice.
  for (const auto& r : rows) {
    SCOPED_TRACE(r.y);
    click(0, 500, r.y);
    EXPECT_EQ(edit_text, r.name);
  }
  EXPECT_EQ(portal_target[0], 120);
  EXPECT_EQ(portal_target[1], 210);
  EXPECT_TRUE(buttons[0].bolenabled);
  // Using the chosen portal starts the beam and closes the list.
  hovered_button = 0;
  click();
  EXPECT_TRUE(portal_beam);
  EXPECT_FALSE(portal_menu);
  portal_beam = false;
}

TEST_F(MouseRouting, BuildingCaptureSetsTwoCornersThenNothing) {
  capture_mode = true;
  // The corner is the player's cell plus the pointer offset, as a whole number: 7500 + 2.4 gives
  // column 7502 and 1500 - 1.6 gives row 1498.
  hero_.nmousex = 2.4f;
  hero_.nmousey = -1.6f;
  click();
  EXPECT_EQ(capture_x1, 7502);
  EXPECT_EQ(capture_y1, 1498);
  hero_.nmousex = 8;
  hero_.nmousey = 5;
  click();
  EXPECT_EQ(capture_x2, 7508);
  EXPECT_EQ(capture_y2, 1505);
  hero_.nmousex = 20;
  click();
  EXPECT_EQ(capture_x2, 7508) << "later clicks do nothing";
  capture_done = true;
  // Put back to -1 so that a corner set by the next click would show; capture_done has to prevent
  // it.
  capture_x1 = capture_y1 = capture_x2 = capture_y2 = -1;
  click();
  EXPECT_EQ(capture_x1, -1) << "no corners while the capture is done";
}

// Naming a captured building: an empty name is refused, an existing blueprint is replaced only
// after a second click, a new name saves at once.
TEST_F(MouseRouting, SavingABuildingNeverWritesAnEmptyNameNorOverwritesUnasked) {
  blueprint.front.fill(0);
  blueprint.back.fill(0);
  // The one nonzero cell. It becomes 6 before the second save, so the old and the new file differ
  // in content and an overwrite can be detected.
  blueprint.front[0] = 5;
  building_naming = true;
  hover_button();

  edit_text = "";
  click();
  EXPECT_TRUE(building_naming) << "the prompt stays open for a name";
  EXPECT_FALSE(fs::exists(dir_.file("Buildings/.bui")));
  EXPECT_GT(msg_timer, 0);

  edit_text = "HUT";
  click();
  EXPECT_FALSE(building_naming);
  EXPECT_EQ(building_name, "HUT");
  ASSERT_TRUE(fs::exists(dir_.file("Buildings/HUT.bui")));
  EXPECT_EQ(fs::file_size(dir_.file("Buildings/HUT.bui")), blueprint_file_size);
  const std::string first = read_file(dir_.file("Buildings/HUT.bui"));

  // The same name again, with another blueprint: asked first, replaced on the second click.
  blueprint.front[0] = 6;
  building_naming = true;
  hover_button();
  click();
  EXPECT_TRUE(building_naming);
  EXPECT_EQ(read_file(dir_.file("Buildings/HUT.bui")), first);
  // Nothing changed since the refused click, neither the name nor the prompt, so this one counts
  // as the confirmation.
  click();
  EXPECT_FALSE(building_naming);
  EXPECT_NE(read_file(dir_.file("Buildings/HUT.bui")), first);
}

// The confirmation belongs to the name that was asked about. If any second click were enough, BARN
// would be replaced without a question of its own.
TEST_F(MouseRouting, ASecondClickAsksAgainAfterTheNameChanged) {
  building_naming = true;
  hover_button();
  edit_text = "SHED";
  write_file(dir_.file("Buildings/SHED.bui"), "old");
  write_file(dir_.file("Buildings/BARN.bui"), "old");
  click();  // asks for SHED
  edit_text = "BARN";
  click();  // asks for BARN, does not replace it
  EXPECT_TRUE(building_naming);
  EXPECT_EQ(read_file(dir_.file("Buildings/BARN.bui")), "old");
  EXPECT_EQ(read_file(dir_.file("Buildings/SHED.bui")), "old");
}

TEST_F(MouseRouting, NamingAPortalRegistersItAndTakesThePortalBackFromTheCursor) {
  portal_naming = true;
  hover_button();
  new_portal_x = 300;
  new_portal_y = 400;
  edit_text = "HOME";
  cursor_item = {118, 1};
  itemslots.fill({});
  // The stack the portal returns to: 2 pieces here and 1 on the cursor make the 3 expected below.
  itemslots[3] = {118, 2};
  selected_slot = 3;
  click();
  EXPECT_FALSE(portal_naming);
  // Leaves its result in portal_target. The lower-case name also shows that the lookup finds HOME
  // whatever the case typed here.
  find_portal("home");
  EXPECT_EQ(portal_target[0], 300);
  EXPECT_EQ(portal_target[1], 400);
  EXPECT_EQ(cursor_item, (TItemSlot{}));
  EXPECT_EQ(itemslots[3], (TItemSlot{118, 3}));
  EXPECT_EQ(selected_slot, -1);
  itemslots.fill({});
}

TEST_F(MouseRouting, AMoveClearsTheHoverTextsAndSetsTheHoverAndThePointer) {
  const struct {
    int screen;
    bool overlay, on_button;
    int cursor;  // -1: left to the game cursor
  } cases[] = {
      {8, false, true, -1},
      {8, true, true, 27},
      {8, true, false, 1},
      {1, false, true, 27},
      {1, false, false, 1},
      {2, false, false, 1},
      {3, false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << c.overlay << c.on_button);
    SetUp();
    screen_state = static_cast<uint8_t>(c.screen);
    overview = c.overlay;
    add_button("OK", -1, false, 400, 400, 0, 400, 400, 0, 0.6f, 0.6f, true);
    mouse_texts[3].text = "old";
    hover_text = "old";
    overview_choice = 4;
    // A marker: the plain game screen must leave it at -1, while menus and the overview set 27
    // over a button and 1 elsewhere.
    cursormode = -1;
    const int x = c.on_button ? 450 : 100, y = c.on_button ? 430 : 200;
    FormMouseMove(0, x, y);
    EXPECT_EQ(hovered_button, c.on_button ? 0 : -1);
    EXPECT_EQ(mouse_texts[3].text, "");
    EXPECT_EQ(hover_text, "");
    EXPECT_EQ(overview_choice, -1);
    EXPECT_EQ(cursormode, c.cursor);
    EXPECT_EQ(screen_state, c.screen);
  }
}

// The icon's right edge is inclusive: x 72 still hovers and 73 does not. The second move also
// shows that the flag is cleared again, not only set.
TEST_F(MouseRouting, TheHelpIconHoverFollowsThePointer) {
  FormMouseMove(0, 72, 8);
  EXPECT_TRUE(contexthelp_hovered);
  FormMouseMove(0, 73, 8);
  EXPECT_FALSE(contexthelp_hovered);
}

// Three outcomes: a held action falls back to Stehen and keeps isLeftClicked, a swing or shot
// keeps its status but gets isLeftClicked -1, and Gehen is left as it was.
TEST_F(MouseRouting, AReleaseEndsHoldingActionsAndTheSwing) {
  const struct {
    TStatus before, after;
    float left_click;
  } cases[] = {
      {TStatus::graben, TStatus::Stehen, 1},       {TStatus::faellen, TStatus::Stehen, 1},
      {TStatus::abbauen, TStatus::Stehen, 1},      {TStatus::bauen, TStatus::Stehen, 1},
      {TStatus::verteidigen, TStatus::Stehen, 1},  {TStatus::schlagen, TStatus::schlagen, -1},
      {TStatus::feuern, TStatus::feuern, -1},      {TStatus::stechenunten, TStatus::stechenunten, -1},
      {TStatus::Gehen, TStatus::Gehen, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    SetUp();
    hero_.status = c.before;
    // Starts at 1 so that a row where the release leaves it alone can be told from one where it
    // becomes -1.
    hero_.isLeftClicked = 1;
    FormMouseUp(0, 0, 10, 10);
    EXPECT_EQ(hero_.status, c.after);
    EXPECT_EQ(hero_.isLeftClicked, c.left_click);
  }
}

// The column runs from x 20 to x 500, both included, and y is not limited: even 5000 toggles.
TEST_F(MouseRouting, TheControlsScreensHintOptionTogglesOnReleaseInItsColumn) {
  screen_state = SCREEN_CONTROLS;
  const struct {
    int x, y;
    bool toggles;
  } cases[] = {{20, 0, true}, {500, 767, true}, {260, 5000, true}, {19, 300, false},
               {501, 300, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // Read anew for each row, because show_hints carries over from one row to the next and the
    // starting value alternates.
    const bool before = show_hints;
    click(0, c.x, c.y);
    EXPECT_EQ(show_hints, before) << "the press does nothing";
    FormMouseUp(0, 0, c.x, c.y);
    EXPECT_EQ(show_hints, c.toggles ? !before : before);
  }
}

}  // namespace
}  // namespace vdx::test
