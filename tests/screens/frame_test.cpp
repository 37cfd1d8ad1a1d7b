// The in-game frame's rules: the message line, the tutorial lines, and the per-frame rules of
// quitting, freezing, handing over and respawning.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "story/talk.h"
#include "actors/player.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/player.h"
#include "engine/input.h"
#include "screens/death.h"
#include "screens/frame.h"
#include "screens/game_start.h"
#include "screens/hints.h"
#include "screens/hud.h"
#include "screens/input_routing.h"
#include "screens/menu.h"
#include "screens/selection.h"
#include "screens/side_screens.h"
#include "screens/spawning.h"
#include "screens/tips.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "world/gameview.h"
#include "actors/combat.h"
#include "screens_fixture.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/portraits.h"
#include "shell/settings.h"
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
#include "actors/monsters.h"

namespace vdx::test {
namespace {

// Checks which text the message line gives for a set of game states, and how a rendered frame
// deals with quitting, timers, death and saving. The first fixture calls message_line_text
// directly on a bare player and a small patch of map. The second runs a whole game and reads the
// globals after a frame has been drawn. Both work on shared global state, so a test has to put
// back what it changes.
class MessageLine : public ::testing::Test {
 protected:
  // The table tests also call this by hand before each row, so it has to undo whatever a row can
  // change: timers, tutorial state, hint flag, texts and cells.
  void SetUp() override {
    vdx::test::reset_screen_state();
    reset_death();
    reset_weather();
    show_hints = false;
    new_portal_x = new_portal_y = 0;
    reset_talk();
    reset_tutorial();
    overview_choice = -1;
    reset_frame();
    tutorial = false;
    tutorial_step = 0;
    tutorial_hint_timer = 0;
    tip_timer = 0;
    // The step each timer loses per call in these tests.
    frametime = 0.05;
    airoll = 100;
    // Each text holds its own index, so a result such as "#72" tells which entry was picked.
    for (int i = 0; i < SCREENTEXT_COUNT; ++i) screentexts[static_cast<size_t>(i)] = "#" + std::to_string(i);
    // The player is a fixture member standing on cell 100,100; the global pointer to him must be
    // nulled in TearDown, before the fixture is destroyed.
    hero_ = MeshPlayer{};
    hero_.x = 100;
    hero_.y = 100;
    player = &hero_;
    clear_cells();
  }
  void TearDown() override {
    clear_cells();
    player = nullptr;
    tutorial = false;
    tutorial_step = 0;
    itemslots.fill({});
    for (auto& t : screentexts) t.clear();
  }
  // Empties three cells on each side of the player's cell, more than the one-cell offsets of the
  // cases need.
  static void clear_cells() {
    for (int x = 97; x <= 103; ++x)
      for (int y = 97; y <= 103; ++y) levelmap[cell_index(x, y)] = 0;
  }
  // Sets a block by its offset from the player's cell: cell(1, 0, 113) writes to 101,100.
  static void cell(int dx, int dy, uint8_t v) { levelmap[cell_index(100 + dx, 100 + dy)] = v; }
  MeshPlayer hero_;
};

// Several rows switch on two conditions to show which wins: a message beats the skull notice, and
// that beats the craft notice. In the tutorial a running message gives way to the step's text, and
// an NPC in fight mode leaves the line empty even with tips on.
TEST_F(MessageLine, TheFirstRuleThatAppliesGivesTheText) {
  const struct {
    const char* name;
    void (*setup)();
    std::string text;
  } cases[] = {
      {"award", [] { award_timer = 1, msg_line1 = "award"; }, "award"},
      {"quest beats message", [] { quest_timer = 1, msg_timer = 1, msg_line1 = "q"; }, "q"},
      {"message", [] { msg_timer = 1, msg_line1 = "m", notice_timer = 1; }, "m"},
      {"message hidden in the tutorial", [] { msg_timer = 1, tutorial = true, tutorial_step = 3; },
       "#22"},
      {"skull notice", [] { notice_timer = 1, craft_notice_timer = 1; }, "#105"},
      {"craft notice", [] { craft_notice_timer = 1, msg_line1 = "crafted"; }, "crafted"},
      {"overview", [] { overview = true; }, "#85"},
      {"overview in the tutorial", [] { overview = true, tutorial = true; }, "#86"},
      {"talking", [] { talk_npc = 31, npc_talk = true; }, "#93"},
      {"NPC under the cursor", [] { talk_npc = 31; }, "#92"},
      {"NPC in fight mode", [] { talk_npc = 31, fightmode = true, show_hints = true; }, ""},
      // Right after the screen was set up the tip is the first early one.
      {"tip", [] { show_hints = true; },
       "Move your player using cursor keys or or WASD key and the mouse for using the "
       "interaction cursor."},
      {"nothing", [] {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.setup();
    EXPECT_EQ(message_line_text(), c.text);
  }
}

// The offset matters as much as the block: 113 gives a hint at +1 but none at -1, and 90 gives one
// on the cursor's cell but none at dy 1. Some hints hold in fight mode too, such as 117 beside the
// cursor.
TEST_F(MessageLine, CellHintsByTheBlockUnderAndBesideTheCursor) {
  const struct {
    int dx, dy;
    uint8_t block;
    bool fight;
    std::string text;
  } cases[] = {
      {0, 0, 102, false, "#69"}, {1, 0, 117, true, "#69"},  {-1, 0, 107, true, "#69"},
      {0, 0, 110, true, ""},     {0, 0, 114, false, "#73"}, {0, 0, 115, true, ""},
      {0, 0, 111, false, "#74"}, {1, 0, 113, true, "#70"},  {0, 0, 120, false, "#70"},
      {1, 0, 128, false, "#71"}, {0, 0, 106, true, ""},     {1, 0, 103, true, "#94"},
      {0, -1, 127, true, "#72"}, {0, 0, 90, false, "#72"},  {-1, 0, 113, false, ""},
      {0, 1, 90, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << "," << c.dy << " block " << int(c.block));
    SetUp();
    fightmode = c.fight;
    hero_.nmousex = 0.4f;  // the cursor cell rounds to the player's
    hero_.nmousey = -0.4f;
    cell(c.dx, c.dy, c.block);
    EXPECT_EQ(message_line_text(), c.text);
    if (!c.text.empty()) {
      // The hint stays for two seconds on the line and renews while the cursor stays.
      EXPECT_EQ(msg_line1, c.text);
      EXPECT_EQ(msg_timer, 2);
      EXPECT_EQ(tutorial_hint_timer, 5);
      EXPECT_EQ(message_line_text(), c.text);
    }
  }
}

// Each call takes one frame time off the timer whose text is shown, so 0.12 becomes 0.07 after a
// step of 0.05.
TEST_F(MessageLine, TimersCountDownByTheFrameTime) {
  notice_timer = 0.12f;
  message_line_text();
  EXPECT_NEAR(notice_timer, 0.07f, 1e-6);
  // Less than one step is left, so the timer may end below zero; code that reads it must not
  // expect exactly zero.
  craft_notice_timer = 0.03f;
  // The skull notice wins over the craft notice, so it has to be over before the craft timer gets
  // its turn.
  notice_timer = 0;
  message_line_text();
  EXPECT_LE(craft_notice_timer, 0);
  show_hints = true;
  tip_timer = 1;
  message_line_text();
  EXPECT_NEAR(tip_timer, 0.95f, 1e-6);
  EXPECT_EQ(msg_line2, "#66") << "the tip shown is kept until the timer runs out";
}

// The F# marks are filled with the item's slot plus one, at every place in the text: slot 4 gives
// F5 twice. If the item is not carried, the line becomes #44 and tutorial_slot keeps its 100.
TEST_F(MessageLine, TutorialStepsNameTheSlotOfTheItemTheyAskFor) {
  // For these two steps the text's index is the step plus 19: 7 gives 26 and 11 gives 30. Step 19
  // does not follow this and gives #37.
  screentexts[26] = "Press F# to take the workbench, F# again";  // step 7
  screentexts[30] = "Press F# to take the door";                 // step 11
  const struct {
    int step, item, slot;
    std::string text, line2;
  } cases[] = {
      {7, 102, 4, "Press F5 to take the workbench, F5 again", "#43"},
      {7, 0, 100, "#44", "#43"},
      {11, 104, 0, "Press F1 to take the door", ""},
      {11, 0, 100, "#44", ""},
      {19, 0, 100, "#37", "#45"},
      {5, 0, 100, "#24", "#46"},
      {2, 0, 100, "#21", "#39"},
      {12, 116, 2, "#31", "#38"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    itemslots.fill({});
    // Step 11 expects an empty second line, which the "#43" of the rows before it would spoil.
    msg_line2.clear();
    tutorial = true;
    tutorial_step = c.step;
    tutorial_slot = 100;
    if (c.item) itemslots[static_cast<size_t>(c.slot)] = {c.item, 1};
    EXPECT_EQ(message_line_text(), c.text);
    EXPECT_EQ(tutorial_slot, c.item ? c.slot : 100);
    EXPECT_EQ(msg_line2, c.line2);
  }
}

// The frame's own rules, drawn on the headless window.
class FrameRules : public InGame {
 protected:
  // One more rendered frame.
  void frame() {
    // Ticks until the render counter moves, so the caller can rely on a frame having been drawn.
    const uint64_t r = game->renders();
    while (game->renders() == r) game->tick(0.01);
  }
};

TEST_F(FrameRules, TheQuitKeyDoesNothingWhileAnOverlayIsOpen) {
  // Quitting is ignored in the first second of a game anyway; waiting longer makes sure that the
  // overlay is what blocks it.
  game->run(1.5);
  bool* overlays[] = {&portal_naming, &building_naming, &portal_menu, &overview,
                      &rest_dialog,   &capture_mode,    &npc_talk};
  for (bool* o : overlays) {
    *o = true;
    // The request flag and the held key are both set, so neither way of asking may get past the
    // overlay.
    quit_request = true;
    g2::set_key_held(keytable[KEY_QUIT], true);
    frame();
    g2::set_key_held(keytable[KEY_QUIT], false);
    EXPECT_FALSE(paused);
    EXPECT_EQ(screen_state, 8);
    *o = false;
  }
  quit_request = false;
}

TEST_F(FrameRules, TheSkillBoxRunsOutIntoTheCharacterScreenOnTheNextFrame) {
  game->run(0.5);
  // One and a half steps of 0.01: the first frame leaves 0.005 and the second takes the timer past
  // zero.
  freeze_timer = 0.015f;
  frame();
  EXPECT_EQ(screen_state, 8);
  const uint64_t texts = g2::gfx::stats().texts;
  frame();
  EXPECT_EQ(screen_state, 18) << "the timer ran out in this frame";
  EXPECT_GE(g2::gfx::stats().texts, texts + 2) << "the box is drawn in that frame too";
  screen_state = SCREEN_GAME;
}

TEST_F(FrameRules, AScreenChangeIsDrawnForAQuarterSecondThenHandedOver) {
  game->run(0.5);
  changing_screen = true;
  start_transition_clock();
  // The target is the screen already shown, so screen_state cannot reveal the hand-over; the
  // cleared flag and the refilled text 122 do.
  next_screen = SCREEN_GAME;
  game->run(0.2);
  EXPECT_EQ(screen_state, 8);
  EXPECT_TRUE(changing_screen);
  game->run(0.15);
  EXPECT_FALSE(changing_screen);
  EXPECT_EQ(screen_state, 8);
  EXPECT_FALSE(screentexts[122].empty()) << "the transition set the game up again";
}

TEST_F(FrameRules, APlayerDeadForFourSecondsRespawns) {
  game->run(0.5);
  player->status = TStatus::sterben;
  // One frame more still stays under four seconds, so he must remain dying.
  player->ndietime = 3.9f;
  frame();
  EXPECT_EQ(player->status, TStatus::sterben);
  player->ndietime = 4.1f;
  // Starting from the game over screen makes the return to the game visible in screen_state.
  screen_state = SCREEN_GAME_OVER;
  frame();
  EXPECT_EQ(player->status, TStatus::ducken);
  EXPECT_EQ(player->ndietime, 0.0f);
  EXPECT_EQ(screen_state, 8);
}

// The flag is the request for a save: one frame writes the world and the character and then clears
// it.
TEST_F(FrameRules, APendingSaveIsWrittenAfterThePresent) {
  game->run(0.5);
  saving = true;
  frame();
  EXPECT_FALSE(saving);
  EXPECT_TRUE(exists("Worlds/Testworld.lev"));
  EXPECT_TRUE(exists("Character/Tester.sav"));
}

}  // namespace
}  // namespace vdx::test
