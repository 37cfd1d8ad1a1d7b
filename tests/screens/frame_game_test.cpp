// A whole game on the game screen, headless: walking, the pause and quitting with the save.
#include <gtest/gtest.h>

#include <algorithm>

#include "character/crafting.h"
#include "character/item_screens.h"
#include "engine/gfx/render.h"
#include "screens/cursor.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/game_start.h"
#include "screens/hints.h"
#include "screens/input_routing.h"
#include "screens/menu.h"
#include "screens/selection.h"
#include "screens/side_screens.h"
#include "screens/spawning.h"
#include "screens/tips.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/kit2d.h"
#include "character/inventory.h"
#include "world/worldfiles.h"
#include "screens/game_start.h"
#include "screens_fixture.h"
#include "shell/portraits.h"
#include "story/awards.h"
#include "story/codex.h"
#include "story/cutscenes/player.h"
#include "story/history.h"
#include "story/map.h"
#include "story/quests.h"
#include "story/scores/local.h"
#include "story/scores/server.h"
#include "story/talk.h"
#include "story/tutorial.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/weather.h"

namespace vdx::test {
namespace {

class GameFrame : public InGame {
 protected:
  struct FrameDraws {
    uint64_t quads, texts;
  };
  // What one more rendered frame drew.
  FrameDraws one_frame() {
    const uint64_t r = game->renders();
    const auto before = g2::gfx::stats();
    while (game->renders() == r) game->tick(0.01);
    const auto& after = g2::gfx::stats();
    // Particles come and go with the liquids' drips and the weather: the frame's own quads only.
    const uint64_t particles = after.particles - before.particles;
    return {after.quads - before.quads - particles, after.texts - before.texts};
  }
};

TEST_F(GameFrame, WalkPauseResumeAndQuitToTheMenuWithTheSave) {
  game->run(1.0);
  const float x0 = player->x;
  const uint64_t renders0 = game->renders();

  // Walking right for three seconds.
  press(kRightKey, 3.0);
  EXPECT_GT(player->x, x0 + 5) << "the player walks right while the key is held";
  EXPECT_GT(game->renders(), renders0 + 100) << "do_action drew the frames";

  // Esc pauses: the box and its text show, the actors stand still.
  game->run(1.5);
  show_hints = false;  // no tip box on the message line in the frames compared below
  press(kEscKey);
  ASSERT_TRUE(paused);
  EXPECT_EQ(screentexts[145], "Press P to continue or ESC to end game");
  EXPECT_FALSE(quit_request);
  const float xp = player->x;
  game->run(2.0);
  EXPECT_EQ(player->x, xp);
  const FrameDraws paused_frame = one_frame();
  ASSERT_NE(gui_textures[7], nullptr);

  // P resumes; the same view without the box and its text (the camera has settled).
  press(kPauseKey);
  EXPECT_FALSE(paused);
  const FrameDraws plain = one_frame();
  EXPECT_GT(paused_frame.quads, plain.quads) << "the pause box";
  EXPECT_EQ(paused_frame.texts, plain.texts + 1) << "the pause text";
  press(kRightKey, 0.5);
  EXPECT_GT(player->x, xp);

  // Esc pauses again, and a press more than a second later saves and opens the main menu.
  game->run(1.5);
  press(kEscKey);
  ASSERT_TRUE(paused);
  game->run(1.5);
  press(kEscKey);
  EXPECT_EQ(screen_state, 1);
  EXPECT_EQ(read_file(file("Verdanix.HSC")), std::string(score_file_size, '\0'))
      << "a late second press skips the score entry";
  EXPECT_EQ(screentexts[145], "Saving world and player data, please wait...");
  for (const char* f : {"Worlds/Testworld.lev", "Worlds/Testworld.le2", "Worlds/Testworld.le3",
                        "Character/Tester.sav", "Character/Tester.slo"})
    EXPECT_TRUE(exists(f)) << f;
  game->run(0.5);
  EXPECT_EQ(errorlog(), "");
}

TEST_F(GameFrame, QuitWithinTheFirstSecondOfTheGameDoesNothing) {
  game->run(0.3);
  press(kEscKey);
  EXPECT_FALSE(paused);
  EXPECT_EQ(screen_state, 8);
}

TEST_F(GameFrame, ASecondQuitWithinASecondOfPausingEntersTheScoreAndSaves) {
  edit_text = "Old Portal";
  game->run(1.5);
  press(kEscKey);
  ASSERT_TRUE(paused);
  game->run(0.3);
  press(kEscKey);
  // The score went into the file under the character's name (the entry buffer holds another).
  const std::string scores = read_file(file("Verdanix.HSC"));
  ASSERT_EQ(scores.size(), score_file_size);
  EXPECT_EQ(scores.substr(4, 7), std::string("\x06Tester"));
  EXPECT_EQ(local_scores[0].name, "Tester");
  EXPECT_FALSE(paused);
  EXPECT_EQ(player, nullptr);
  EXPECT_EQ(engine->count(), 2u) << "the game's actors are freed; the menu has its two orbs";
  // A new character's score is no better than the empty lists: the main menu follows.
  EXPECT_EQ(screen_state, 1);
  EXPECT_FALSE(saving) << "the save ran in the same frame";
  for (const char* f : {"Worlds/Testworld.lev", "Character/Tester.sav"})
    EXPECT_TRUE(exists(f)) << f;
  game->run(0.5);
  EXPECT_EQ(errorlog(), "");
}

// A save that fails is said and logged, and the game stays open with nothing reported saved.
TEST_F(GameFrame, AQuitWhoseSaveFailsStaysInTheGameAndSaysSo) {
  file_write_fail_at = 0;  // the first file of every save: the disk is full
  game->run(1.5);
  press(kEscKey);
  ASSERT_TRUE(paused);
  game->run(1.5);
  press(kEscKey);
  EXPECT_EQ(screen_state, 8);
  ASSERT_NE(player, nullptr);
  EXPECT_FALSE(paused);
  EXPECT_FALSE(saving);
  EXPECT_EQ(msg_line1, "The character could not be saved");
  EXPECT_GT(msg_timer, 0.0f);
  EXPECT_EQ(message_line_text(), msg_line1);
  EXPECT_FALSE(exists("Character/Tester.sav"));
  EXPECT_NE(errorlog().find("Error in Saving char Tester="), std::string::npos) << errorlog();
  EXPECT_NE(errorlog().find("Error in Saving world Testworld="), std::string::npos);

  // With the disk back the same two presses save and end the game.
  file_write_fail_at = -1;
  game->run(1.5);
  press(kEscKey);
  ASSERT_TRUE(paused);
  game->run(1.5);
  press(kEscKey);
  EXPECT_EQ(screen_state, 1);
  EXPECT_TRUE(exists("Character/Tester.sav"));
}

// The craft key opens the craft screen, and Esc or its quit button goes back to the game.
TEST_F(GameFrame, TheCraftScreenGoesBackToTheGameOnEscOrItsQuitButton) {
  game->run(1.5);
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc);
    press({67, 46});  // C
    ASSERT_EQ(screen_state, 19);
    screenhints[8] = false;
    probe::texts.clear();
    probe::record_texts = true;
    game->run(1.0);  // the buttons slide in
    probe::record_texts = false;
    EXPECT_NE(std::find(probe::texts.begin(), probe::texts.end(), translate("Craft")),
              probe::texts.end());
    if (esc) {
      press(kEscKey);
    } else {
      int x = 0, y = 0;
      for (int py = 0; py < 768 && !x; py += 4)
        for (int px = 0; px < 1024 && !x; px += 4)
          if (button_zone_hit(1, float(px), float(py))) x = px, y = py;
      ASSERT_GT(x, 0) << "the Quit Craft button";
      game->mouse_move(x, y, 0, 0);
      game->mouse_down(0, x, y);
      game->mouse_up(0, x, y);
      game->tick(0.02);
    }
    EXPECT_EQ(screen_state, 8);
    ASSERT_NE(player, nullptr);
    game->run(1.5);
  }
}

// The day's banner shows at the start of the day, and the clock runs on, so it goes: from
// 6.1 to 6.25 hours at 100 frames a second (an hour in 72 s) is under 11 s.
TEST_F(GameFrame, TheDayBannerGoesWhenTheClockRunsPastItsHour) {
  start_game(false);
  tutorial = false;
  playerdata.clock = 6.1f;
  playerdata.day = 1;
  const auto banner = [&] {
    probe::texts.clear();
    probe::record_texts = true;
    game->run(0.1);
    probe::record_texts = false;
    return std::count(probe::texts.begin(), probe::texts.end(), screentexts[89] + " 1") > 0;
  };
  EXPECT_TRUE(banner());
  game->run(12.0);
  EXPECT_GT(playerdata.clock, 6.25f);
  EXPECT_FALSE(banner());
  EXPECT_EQ(playerdata.day, 1);

  // Asleep the clock runs a hundred times faster, and the night ends at six: a new day.
  playerdata.clock = 22.0f;
  sleeping = true;
  game->run(6.5);  // eight hours at 100 x 0.01 / 36 hours an update
  EXPECT_FALSE(sleeping);
  EXPECT_EQ(playerdata.day, 2);
  EXPECT_LT(playerdata.clock, 6.2f);
}

// What the pointer held in the game is not carried into the menu.
TEST_F(GameFrame, QuittingClearsWhatThePointerHeld) {
  cursor_item = {3001, 2};
  tooltip_lines[0] = "Spell: Lightball";
  mouse_texts[0] = {"+2 Magic", 0xFFFFFFFFu};
  hover_text = "Trader";
  game->run(1.5);
  press(kEscKey);
  game->run(1.5);
  press(kEscKey);
  ASSERT_EQ(screen_state, 1);
  EXPECT_EQ(cursor_item.count, 0);
  EXPECT_EQ(tooltip_lines[0], "");
  EXPECT_EQ(mouse_texts[0].text, "");
  EXPECT_EQ(hover_text, "");
}

// A score file that cannot be written costs the entry nothing but a log line: the high-score
// screen opens and the game runs on.
TEST_F(GameFrame, AScoreFileThatCannotBeWrittenStillOpensTheHighScores) {
  std::filesystem::create_directory(file("Verdanix.HSC.tmp"));
  playerdata.score = 666 + 500;
  game->run(1.5);
  press(kEscKey);
  game->run(0.3);
  press(kEscKey);
  EXPECT_EQ(screen_state, 11);
  EXPECT_TRUE(timer_enabled());
  EXPECT_EQ(local_scores[0].score, 500);
  EXPECT_NE(errorlog().find("Error saving scores"), std::string::npos);
}

}  // namespace
}  // namespace vdx::test
