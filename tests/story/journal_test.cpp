// The awards, quests and history screens: how the ring opens them, the first-visit hint's
// first click, and the way back by their button or Esc, to the talk when one is open.
#include <string>

#include "engine/window.h"
#include "screens/game_start.h"
#include "shell/startup.h"
#include "screens/selection.h"
#include "shell/app_events.h"
#include "shell/frameloop.h"
#include "story_fixture.h"
#include "shell/messages.h"

namespace vdx::test {
namespace {

class Journal : public Story {
 public:
  void SetUp() override {
    Story::SetUp();
    ASSERT_TRUE(g2::window::create("Verdanix"));  // the frames draw headless
    close_hint_caption = "Close this hint";
  }
};

struct Screen {
  uint8_t state;
  int32_t ring_entry, hint;
  const char* title;
  const char* quit;
};
constexpr Screen kScreens[] = {{21, 6, 11, "Awards", "Quit Awards"},
                               {22, 7, 12, "Quests", "Quit Quest"},
                               {27, 10, 10, "History", "Quit History"}};

TEST_F(Journal, TheRingOpensEachScreen) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.title);
    screen_state = 8;
    overview = true;
    screenhints[3] = false;
    // The hover of the ring is where its entry under the pointer is found.
    FormMouseMove(0, 500, 500);
    overview_choice = s.ring_entry;
    FormMouseDown(0, 0, 500, 500);
    EXPECT_EQ(screen_state, s.state);
    EXPECT_FALSE(overview);
    EXPECT_EQ(screentexts[0], s.title);
    ASSERT_EQ(button_count, 1);
    EXPECT_EQ(buttons[0].stext, s.quit);
    EXPECT_EQ(screen_flags[0], 0) << "the screen fades in";
  }
}

TEST_F(Journal, TheFirstClickClosesTheHintThenQuitReturns) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.title);
    screen_state = s.state;
    if (s.state == 21) start_awards();
    else if (s.state == 22) start_quests();
    else init_history_screen();
    screenhints[size_t(s.hint)] = true;
    hint_lines = {};
    if (s.state == 21) do_awards();  // a frame shows the hint with its button
    else if (s.state == 22) do_quests();
    else do_History();
    ASSERT_EQ(button_count, 2);
    EXPECT_EQ(hint_lines[0].empty(), false);
    hovered_button = 0;
    FormMouseDown(0, 0, 500, 500);
    EXPECT_FALSE(screenhints[size_t(s.hint)]);
    EXPECT_EQ(hint_lines[0], "");
    EXPECT_EQ(screen_state, s.state) << "the first click only closes the hint";
    EXPECT_EQ(button_count, 1);
    msg_line1 = "left over";
    FormMouseDown(0, 0, 500, 500);
    EXPECT_EQ(screen_state, 8);
    EXPECT_EQ(msg_line1, "") << "the game set up again";
    EXPECT_FALSE(npc_talk);
  }
}

TEST_F(Journal, LeavingReopensAnOpenTalkOnItsMenuPage) {
  for (const Screen& s : kScreens) {
    for (const bool esc : {false, true}) {
      SCOPED_TRACE(testing::Message() << s.title << (esc ? " by Esc" : " by its button"));
      screenhints[10] = screenhints[11] = screenhints[12] = false;
      talk(33);
      press(1);  // the quest page
      ASSERT_EQ(talk_page, 1);
      screen_state = s.state;
      if (s.state == 21) start_awards();
      else if (s.state == 22) start_quests();
      else init_history_screen();
      if (esc) {
        app_key_down(1);
      } else {
        hovered_button = 0;
        FormMouseDown(0, 0, 500, 500);
      }
      EXPECT_EQ(screen_state, 8);
      EXPECT_TRUE(npc_talk);
      EXPECT_EQ(talk_page, 0);
      EXPECT_EQ(screentexts[100], "Hello I am Sister Nicola the healer.");
      ASSERT_EQ(button_count, 4);
      npc_talk = false;
    }
  }
}

TEST_F(Journal, TheTalksButtonsAreNotThoseOfAScreenReachedWhileTalking) {
  // The inventory key opens the ring over a talk; a screen of the ring keeps the talk open.
  screenhints[11] = false;
  playerdata.money = 60;
  talk(44);
  start_awards();
  screen_state = 21;
  hovered_button = 0;  // "Quit Awards", where the talk had "Pay room"
  FormMouseDown(0, 0, 500, 500);
  EXPECT_EQ(playerdata.money, 60);
  EXPECT_EQ(screen_state, 8);
  EXPECT_TRUE(npc_talk);
  EXPECT_EQ(talk_page, 0);
}

TEST_F(Journal, AClickOffTheButtonDoesNothing) {
  start_quests();
  screen_state = 22;
  hovered_button = -1;
  FormMouseDown(0, 0, 900, 100);
  EXPECT_EQ(screen_state, 22);
}

}  // namespace
}  // namespace vdx::test
