// The window's key-down handler (virtual keys): zoom, the tutorial key, typing names and the
// file browser's name; and whole key presses through both the window's and the engine's
// handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "character/item_screens.h"
#include "character/player.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/hints.h"
#include "screens/input_routing.h"
#include "screens/selection.h"
#include "screens/spawning.h"
#include "shell/overlays.h"
#include "world/gameview.h"
#include "character/inventory.h"
#include "screens_fixture.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/portraits.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "story/talk.h"
#include "story/tutorial.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/particles.h"
#include "world/weather.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "actors/monsters.h"

namespace vdx::test {
namespace {

class KeyRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    vdx::test::reset_screen_state();
    reset_death();
    reset_weather();
    show_hints = false;
    new_portal_x = new_portal_y = 0;
    reset_talk();
    reset_tutorial();
    overview_choice = -1;
    reset_input_routing();
    tutorial = false;
    file_chosen = false;
    last_name.clear();
    playerdata.name = "";
    frametime = 0.05;
    screen_state = SCREEN_GAME;
  }
  void TearDown() override {
    tutorial = false;
    vdx::test::reset_screen_state();
  }
  static void keys(const std::vector<int>& vks) {
    for (int vk : vks) FormKeyDown(vk, 0);
  }
};

TEST_F(KeyRouting, ZoomKeysMoveTheCameraWithinItsBounds) {
  const struct {
    int screen, vk;
    float before, after;
  } cases[] = {
      {8, 107, 22.0f, 21.8f},   {8, 187, 16.1f, 15.9f},  {8, 187, 16.0f, 16.0f},
      {8, 109, 21.9f, 22.1f},   {8, 189, 21.0f, 21.2f},  {8, 109, 22.0f, 22.0f},
      {1, 187, 20.0f, 20.0f},   {17, 109, 20.0f, 20.0f}, {8, 65, 20.0f, 20.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << "/" << c.vk << "/" << c.before);
    screen_state = static_cast<uint8_t>(c.screen);
    camera_distance = c.before;
    FormKeyDown(c.vk, 0);
    EXPECT_NEAR(camera_distance, c.after, 1e-4);
  }
}

TEST_F(KeyRouting, HoldingPlusStopsAtTheNearestDistance) {
  int presses = 0;
  while (camera_distance > 16 && presses < 1000) {
    FormKeyDown(187, 0);
    ++presses;
  }
  EXPECT_EQ(presses, 30);
  EXPECT_LE(camera_distance, 16.0f);
  EXPECT_GT(camera_distance, 15.7f);
}

TEST_F(KeyRouting, NamesTakeCapitalsDigitsMinusAndBlanksUpToSixteen) {
  const struct {
    int screen;
    bool portal, building;
    std::string start;
    std::vector<int> vks;
    std::string result;
  } cases[] = {
      {8, false, true, "", {65, 66, 67}, "ABC"},
      {8, true, false, "", {72, 32, 49, 189}, "H 1-"},
      {2, false, false, "", {101, 96, 186, 13}, ""},  // keypad, ";" and Enter type nothing
      {3, false, false, "AB", {8, 8, 8}, ""},         // Backspace on an empty name does nothing
      {3, false, false, "AB", {14}, "A"},
      {8, false, true, "ABCDEFGHIJKLMNO", {80, 81}, "ABCDEFGHIJKLMNOP"},  // the 17th is ignored
      {8, false, false, "X", {65}, "X"},  // no prompt open: nothing is typed
      {1, false, false, "X", {65}, "X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    SetUp();
    screen_state = static_cast<uint8_t>(c.screen);
    portal_naming = c.portal;
    building_naming = c.building;
    edit_text = c.start;
    keys(c.vks);
    EXPECT_EQ(edit_text, c.result);
  }
}

TEST_F(KeyRouting, TheCharacterNameFollowsEveryKeyOnCharacterSelection) {
  screen_state = SCREEN_CHAR_SELECT;
  edit_text = "ANN";
  FormKeyDown(186, 0);  // types nothing, still copies
  EXPECT_EQ(playerdata.name.str(), "ANN");
  keys({65, 8, 8});
  EXPECT_EQ(playerdata.name.str(), "AN");
  screen_state = SCREEN_WORLD_SELECT;
  keys({66});
  EXPECT_EQ(edit_text, "ANB");
  EXPECT_EQ(playerdata.name.str(), "AN") << "world selection leaves the character's name";
}

TEST_F(KeyRouting, TheFileBrowsersNameTakesTwentyThenThirtyTwoAfterEnter) {
  screen_state = SCREEN_FILES;
  last_name = std::string(19, 'A');
  keys({66, 67, 32});
  EXPECT_EQ(last_name, std::string(19, 'A') + "B") << "the 21st and the blank are not typed";
  keys({13});
  EXPECT_TRUE(file_chosen);
  for (int i = 0; i < 20; ++i) FormKeyDown(48 + i % 10, 0);
  EXPECT_EQ(last_name.size(), 32u);
  keys({8});
  EXPECT_EQ(last_name.size(), 31u);
  last_name.clear();
  keys({8});
  EXPECT_EQ(last_name, "");
  EXPECT_EQ(edit_text, "") << "the browser's keys do not type into names";
}

TEST_F(KeyRouting, TEndsTheTutorialOnTheGameScreenAndStillTypesInAPrompt) {
  const struct {
    int screen;
    bool tutorial, prompt, ends;
    std::string typed;
  } cases[] = {
      {8, true, false, true, ""},
      {8, true, true, true, "T"},
      {8, false, true, false, "T"},
      {2, true, false, false, "T"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen << c.tutorial << c.prompt);
    SetUp();
    screen_state = static_cast<uint8_t>(c.screen);
    tutorial = c.tutorial;
    building_naming = c.prompt;
    FormKeyDown(84, 0);
    EXPECT_EQ(tutorial, c.tutorial && !c.ends);
    EXPECT_EQ(edit_text, c.typed);
  }
}

TEST_F(KeyRouting, TheTypedCharacterAloneTypesNothing) {
  // A press delivers both the key and its character; only the key may type, or every letter
  // would appear twice.
  for (int screen : {2, 3, 8, 13}) {
    SCOPED_TRACE(screen);
    screen_state = static_cast<uint8_t>(screen);
    edit_text.clear();
    last_name.clear();
    FormKeyPress('a');
    EXPECT_EQ(edit_text, "");
    EXPECT_EQ(last_name, "");
  }
}

// Whole presses as a window delivers them: the virtual key reaches the window's handler and
// the scan code the engine's, so a key can type and act at once.
using KeyPresses = InGame;

TEST_F(KeyPresses, EachPressReachesTheWindowAndTheEngine) {
  game->run(1.5);
  const struct Press {
    Key key;
    bool naming;
    std::string typed;  // edit_text after the press
    int slot;           // selected_slot after the press
    bool overview, paused;
    float distance;     // below 22: the camera moved closer
  } presses[] = {
      // The quick-slot keys step the action bar and also type while a prompt is open.
      {{49, 2}, true, "1", 9, false, false, 22},
      {{50, 3}, true, "12", 0, false, false, 22},
      {{50, 3}, false, "12", 1, false, false, 22},
      // Command letters only type while a prompt is open: no overview, no pause.
      {{73, 23}, true, "12I", 1, false, false, 22},
      {{77, 50}, true, "12IM", 1, false, false, 22},
      {kPauseKey, true, "12IMP", 1, false, false, 22},
      // The main block's plus zooms, and types nothing.
      {{187, 13}, false, "12IMP", 1, false, false, 21.9f},
      // Without a prompt the pause key pauses and the inventory key opens the overview.
      {kPauseKey, false, "12IMP", 1, false, true, 21.9f},
      {kPauseKey, false, "12IMP", 1, false, false, 21.9f},
      {{73, 23}, false, "12IMP", 1, true, false, 21.9f},
  };
  edit_text.clear();
  selected_slot = 0;
  for (const Press& p : presses) {
    SCOPED_TRACE(testing::Message() << "vk " << p.key.vk << " naming " << p.naming);
    building_naming = p.naming;
    frametime = 0.025;
    press(p.key, 0.0);
    game->run(0.02);
    EXPECT_EQ(edit_text, p.typed);
    EXPECT_EQ(selected_slot, p.slot);
    EXPECT_EQ(overview, p.overview);
    EXPECT_EQ(paused, p.paused);
    if (p.distance < 22) EXPECT_LT(camera_distance, 22.0f);
    else EXPECT_EQ(camera_distance, 22.0f);
    game->run(1.1);  // the command keys wait a second after each scene change
  }
  EXPECT_EQ(errorlog(), "");
}

TEST_F(KeyPresses, TheScreenshotKeyIsLeftAloneWhileAPromptIsOpen) {
  game->run(1.5);
  building_naming = true;
  edit_text.clear();
  press({66, 48}, 0.1);
  EXPECT_EQ(edit_text, "B");
  EXPECT_FALSE(exists("Screen0.jpg"));
  building_naming = false;
  press({66, 48}, 0.1);
  EXPECT_TRUE(exists("Screen0.jpg"));
}

}  // namespace
}  // namespace vdx::test
