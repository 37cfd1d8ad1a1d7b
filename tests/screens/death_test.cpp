// Death and respawn on the game screen, the forced-death confirmation and the tutorial's end.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/window.h"
#include "hud_fixture.h"
#include "screens/death.h"
#include "screens/hints.h"
#include "screens/input_routing.h"
#include "shell/app_events.h"
#include "shell/errorlog.h"
#include "shell/paths.h"
#include "story/tutorial.h"
#include "actors/combat.h"
#include "shell/messages.h"

namespace vdx::test {
namespace {

using Death = ScreensWorld;

// The maxima 14, 11 and 9 differ from one another and from the current values, so a value restored
// from the wrong field would show. Mana is set to 6 because it must come through unchanged.
TEST_F(Death, TheRespawnRestoresThePlayerAtTheRespawnPoint) {
  respawn_x = 90, respawn_y = 101, respawn_z = 0;
  playerdata.energy = 14, playerdata.endurance = 11, playerdata.max_food = 9;
  playerdata.experience = 55;
  p->status = TStatus::sterben;
  p->ndietime = 4.2f;
  p->nenergy = 0, p->nEndurance = 1, p->nFood = 2, p->nPoison = 3, p->nfire = 4;
  p->nMana = 6;
  buff_timers[2] = 5;
  // Message timers and fight flags are left running on purpose, since a respawn has to end
  // whatever was going on at the time of death.
  msg_timer = 3, notice_timer = 2, award_timer = quest_timer = 1;
  arenafight = true, fightmode = true;
  // Screen 10 is the game over screen; the respawn has to lead from there back to the game on
  // screen 8.
  screen_state = 10;
  reset_game();
  EXPECT_EQ(screen_state, 8);
  EXPECT_EQ(p, player) << "the same actor outside arcade mode";
  EXPECT_EQ(p->x, 90.0f);
  EXPECT_EQ(p->y, 101.0f);
  EXPECT_EQ(p->nenergy, 14.0f);
  EXPECT_EQ(p->nEndurance, 11.0f);
  EXPECT_EQ(p->nFood, 9.0f);
  EXPECT_EQ(p->nPoison, 0.0f);
  EXPECT_EQ(p->nfire, 0.0f);
  EXPECT_EQ(p->nMana, 6.0f) << "mana keeps its value";
  EXPECT_EQ(p->status, TStatus::ducken);
  EXPECT_EQ(p->ndietime, 0.0f);
  EXPECT_EQ(playerdata.experience, 0);
  for (float t : buff_timers) EXPECT_EQ(t, 0.0f);
  EXPECT_EQ(msg_timer, 0.0f);
  EXPECT_FALSE(arenafight);
  EXPECT_FALSE(fightmode);
  EXPECT_EQ(last_logged, "");
}

// In arcade mode the respawn also writes the character file and places the player at the start of
// a new dungeon, (1100, 1471), already in fight mode.
TEST_F(Death, TheArcadeRespawnSavesAndStartsInANewDungeon) {
  TempDir dir;
  app_dir = dir.path();
  // The new dungeon is built behind the loading screen, which draws into the window.
  ASSERT_TRUE(g2::window::create("death", 1024, 768));
  // The save goes to the Character folder under app_dir, so the folder is made in the temporary
  // directory before reset_game writes there.
  std::filesystem::create_directories(dir.file("Character"));
  arcademode = true;
  char_name = "Runner";
  p->status = TStatus::sterben;
  p->ndietime = 4.5f;
  reset_game();
  EXPECT_TRUE(std::filesystem::exists(dir.file("Character/Runner.sav")));
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(screen_state, 8);
  EXPECT_EQ(player->x, 1100.0f);
  EXPECT_EQ(player->y, 1471.0f);
  EXPECT_EQ(player->status, TStatus::ducken);
  EXPECT_TRUE(fightmode);
  // This folder holds no models, so the room monsters' free-area test may note a missing
  // mesh; nothing else may be logged.
  EXPECT_TRUE(last_logged.empty() || last_logged.rfind("Mesh is null for value: ", 0) == 0)
      << last_logged;
  // The respawn may have put a new actor in place of the old one, so the fixture's pointer is set
  // to the current player before it is used again.
  p = player;
  app_dir.clear();
  g2::window::destroy();
}

// The screen number changes at once to 10 while changing_screen is still set, so code that runs
// during the change already sees the new screen.
TEST_F(Death, TheDyingAnimationsEndOpensTheGameOverScreen) {
  screen_state = 8;
  end_action();
  EXPECT_EQ(screen_state, 10);
  EXPECT_EQ(prev_screen, 8);
  EXPECT_EQ(next_screen, 10);
  EXPECT_TRUE(changing_screen);
}

TEST_F(Death, TheConfirmationTextsFollowTheMode) {
  for (const bool arcade : {false, true}) {
    SCOPED_TRACE(arcade);
    arcademode = arcade;
    start_Confirm();
    EXPECT_EQ(screentexts[0], "Confirm Forced Death");
    EXPECT_EQ(screentexts[5], arcade ? "You will respawn in a new randomly generated dungeon."
                                     : "but they will be here in this place in form of a "
                                       "collectable item (until you quit the game.)");
    ASSERT_EQ(button_count, 2);
    EXPECT_EQ(buttons[0].stext, "Die here and respawn");
    EXPECT_EQ(buttons[1].stext, "No, back to the game");
    // No button counts as hovered when the dialog opens, so a click made before the mouse moves
    // onto one chooses nothing.
    EXPECT_EQ(hovered_button, -1);
  }
}

// The three clicks land on the same point, 300, 300, and differ only in hovered_button: the click
// handler goes by the hovered button and not by its coordinates.
TEST_F(Death, ConfirmationClicks) {
  const struct {
    const char* what;
    int32_t button, screen;
    size_t hits;
  } cases[] = {{"beside the buttons", -1, 30, 0}, {"No", 1, 8, 0}, {"Die here", 0, 8, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The recorded hits outlast a row, so they are cleared here to count only those of the current
    // click.
    probe::player_hits.clear();
    playerdata.energy = 12;
    screen_state = 30;
    start_Confirm();
    // Set after start_Confirm, which resets the hovered button to -1 and would otherwise undo the
    // choice.
    hovered_button = c.button;
    FormMouseDown(0, 0, 300, 300);
    EXPECT_EQ(screen_state, c.screen);
    ASSERT_EQ(probe::player_hits.size(), c.hits);
    if (c.hits) {
      // With an Energy skill of 12 the forced death deals 4 * 12 = 48.
      EXPECT_EQ(probe::player_hits[0], 48.0f) << "four times the Energy skill";
    }
  }
}

// Only its two buttons leave the confirmation: Esc, by the scan code and by the key, does not.
TEST_F(Death, EscLeavesTheConfirmationOpen) {
  screen_state = 30;
  start_Confirm();
  app_key_down(SCAN_ESC);
  FormKeyDown(27, 0);
  EXPECT_EQ(screen_state, 30);
  EXPECT_TRUE(probe::player_hits.empty());
  EXPECT_EQ(button_count, 2);
}

TEST_F(Death, EndingTheTutorialLeavesTheRemindersAndAtStep16TheBanner) {
  for (const int32_t step : {15, 16}) {
    SCOPED_TRACE(step);
    tutorial = true, show_hints = true;
    tutorial_step = step;
    // Cleared for each step, so that the 0 expected at step 15 shows that no banner was started.
    tutorial_done_timer = 0;
    end_tutorial();
    EXPECT_FALSE(tutorial);
    EXPECT_FALSE(show_hints);
    EXPECT_EQ(msg_timer, 10.0f);
    EXPECT_EQ(tutorial_done_timer, step >= 16 ? 6.0f : 0.0f);
    // rfind with position 0 can match only at the start, so this checks the beginning of the line
    // and leaves the rest of the text free.
    EXPECT_EQ(msg_line1.rfind("Remember the overview", 0), 0u);
    EXPECT_EQ(msg_line2.rfind("Click persons or machines", 0), 0u);
  }
}

}  // namespace
}  // namespace vdx::test
