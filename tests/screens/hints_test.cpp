// First-visit hint flags, the hint boxes, the message box and the hint of the day.
#include <cmath>
#include <memory>

#include "hud_fixture.h"
#include "screens/hints.h"
#include "screens/hud.h"
#include "shell/startup.h"
#include "screens/input_routing.h"
#include "screens/tips.h"
#include "shell/kit2d.h"
#include "shell/random.h"
#include "story/history.h"
#include "story/tutorial.h"
#include "shell/messages.h"

namespace vdx::test {
namespace {

// Checks which hint each screen and situation gets, how the hint and message boxes are sized and
// placed, and what a new day resets. The tests set globals such as screenhints, overview or the
// timers, call one function and read back the lines, buttons, layout or counters. Box widths come
// from measured text, so a font is loaded before each test. The hint lines double as the sign that
// a box is open: while they are filled, set_hints adds no second close button.
class Hints : public ScreensWorld {
 protected:
  // A container index of -1 stands for none open, which the inventory hint depends on.
  void SetUp() override {
    ScreensWorld::SetUp();
    fonts_ = std::make_unique<g2::FontMgr>();
    gamefont = fonts_->shared_font("Latin", 40);
    opened_container = -1;
  }
  // gamefont is a global that outlives the fixture, so it is cleared before the font manager
  // member is destroyed.
  void TearDown() override {
    gamefont = nullptr;
    ScreensWorld::TearDown();
  }
  // Works out the expected half width apart from the tested code: a fifth of the wider line,
  // rounded and held at 478. A width of 1000 gives 200; a width of 3000 would give 600 and is cut
  // to 478, which puts the box's right edge at 982.
  static int32_t d_of(const std::string& a, const std::string& b = "") {
    const float w = std::max(gamefont->text_width(1, a), gamefont->text_width(1, b));
    // A box as wide as the window at most: its frame ends inside.
    return std::min(int32_t(std::nearbyint(0.2f * w)), 478);
  }
  std::unique_ptr<g2::FontMgr> fonts_;
};

// Hints 5 and 7 come on only outside arcade mode and 13 only in it; the others follow the switch
// alone. Switching off clears them all in both modes.
TEST_F(Hints, EnablingSetsTheGameHintsByMode) {
  struct Case {
    bool on, arcade;
    bool controls, fight, arcade_hint, others;
  } cases[] = {
      {true, false, true, true, false, true},
      {true, true, false, false, true, true},
      {false, false, false, false, false, false},
      {false, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    arcademode = c.arcade;
    // Starts from the opposite value, so a flag that should take the new value but is left alone
    // is caught.
    screenhints.fill(!c.on);
    enable_screenhints(c.on);
    EXPECT_EQ(screenhints[5], c.controls);
    EXPECT_EQ(screenhints[7], c.fight);
    EXPECT_EQ(screenhints[13], c.arcade_hint);
    for (int i : {0, 1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 14, 15, 16})
      EXPECT_EQ(screenhints[size_t(i)], c.others) << i;
  }
}

// On screen 17 talking decides first, then an open container; container 0 gives the same inventory
// hint as -1, while 3 gives the chest hint. On the game screen the open overview wins over all
// three flags, and with no flag set the text is empty.
TEST_F(Hints, EachScreenAndSituationChoosesItsHint) {
  struct Case {
    uint8_t screen;
    bool talk, overview_open;
    int32_t container;
    std::array<int, 3> flags;  // 5, 13, 7
    const char* first;
  } cases[] = {
      {17, true, false, -1, {}, "In the trade scene you can buy or sell stuff."},
      {17, false, false, 3, {}, "If you find and open a chest, or an other container you can see "
                                "it's content here."},
      {17, false, false, 0, {}, "In the inventory you can check and arrange all your stuff."},
      {17, false, false, -1, {}, "In the inventory you can check and arrange all your stuff."},
      {21, false, false, -1, {}, "Here you can see your awards later you gained in the game."},
      {25, false, false, -1, {}, "You can mix potions from various flowers or other ingredients "
                                 "you have collected."},
      {8, false, true, -1, {1, 1, 1}, "You can open and close the overview using the Space key. "
                                      "Here you can choose from Various icons:"},
      {8, false, false, -1, {1, 1, 1}, "Use the cursor keys or WASD keys and mouse or joystick to "
                                       "control your hero."},
      {8, false, false, -1, {0, 0, 1}, "If monsters are near, your hero is in fighting mode."},
      {8, false, false, -1, {0, 0, 0}, ""},
      {3, false, false, -1, {}, ""},
  };
  for (const auto& c : cases) {
    npc_talk = c.talk;
    overview = c.overview_open;
    opened_container = c.container;
    // The flags stand in the order in which they are tried, 5, 13, 7, not in the order of their
    // numbers.
    screenhints[5] = c.flags[0], screenhints[13] = c.flags[1], screenhints[7] = c.flags[2];
    EXPECT_EQ(hint_texts(c.screen)[0], c.first) << int(c.screen);
  }
  // The arcade hint comes before the fight hint.
  screenhints[5] = false, screenhints[13] = screenhints[7] = true;
  overview = false;
  EXPECT_EQ(hint_texts(8)[1], "Use left click or fire 1 to fight or to examine items and hold "
                              "right click or fire 2 to defend.");
  // A hint with fewer lines leaves the rest empty, so callers can go through the whole array.
  EXPECT_EQ(hint_texts(21)[3], "");
}

TEST_F(Hints, TheBoxIsBuiltOnceWithItsCloseButton) {
  ASSERT_NE(gamefont, nullptr);
  close_hint_caption = "Close this hint";
  // Stands for a button of the screen itself, which must survive both the opening and the closing
  // of the hint.
  add_button("Quit", -1, false, 0, 0, 0, 0, 0, 0, 0.6f, 0.6f, true);
  set_hints(21);
  EXPECT_EQ(hint_lines[0], "Here you can see your awards later you gained in the game.");
  ASSERT_EQ(button_count, 2);  // the screen's own button stays
  EXPECT_EQ(buttons[1].stext, "Close this hint");
  EXPECT_EQ(buttons[1].xto, 430);
  EXPECT_EQ(buttons[1].yto, 550);
  EXPECT_TRUE(buttons[1].bolSplit);
  set_hints(21);
  EXPECT_EQ(button_count, 2);  // not added again while open
  // Closed, and opened again by the context help: rebuilt with a new button.
  hint_lines[0].clear();
  // Emptying the lines does not take the button away, so closing a hint needs both steps; without
  // this one the next set_hints would leave two close buttons.
  remove_hint_button();  // the split close button goes, the screen's own stays
  ASSERT_EQ(button_count, 1);
  EXPECT_EQ(buttons[0].stext, "Quit");
  set_hints(21);
  EXPECT_EQ(button_count, 2);

  // The game screen's hint is the only button.
  reset_buttons();
  // Two buttons are put in first to show that set_hints drops them on the game screen, unlike on
  // screen 21, where the screen's own button stays.
  add_button("A", -1, false, 0, 0, 0, 0, 0, 0, 0.6f, 0.6f, true);
  add_button("B", -1, false, 0, 0, 0, 0, 0, 0, 0.6f, 0.6f, true);
  // reset_buttons took only the buttons; the lines must go too, or the hint would still count as
  // open and not be built.
  for (auto& l : hint_lines) l.clear();
  screenhints[5] = true;
  set_hints(8);
  ASSERT_EQ(button_count, 1);
  EXPECT_EQ(buttons[0].stext, "Close this hint");

  // The box fits the widest line, and the window: a line wider than it is made smaller.
  const int32_t d = d_of(hint_lines[1]);
  // The second line is this hint's widest, so it alone sets the width. With a half width of 200
  // the box would run from 290 to 704.
  EXPECT_EQ(hint_box(hint_lines), (LayoutRect{490 - d, 396, 504 + d, 532}));
  EXPECT_GE(hint_box(hint_lines).x1, 0);
  EXPECT_LE(hint_box(hint_lines).x2 + 32, 1024);
}

// Looks at the labels indirectly, by comparing how many texts two hints of the same screen draw.
TEST_F(Hints, TheGameHintExplainsTheHud) {
  screenhints[5] = true;
  // Gives the HUD labels some text to draw.
  for (int32_t slot : {98, 99, 100, 101, 102, 103, 154}) screentexts[size_t(slot)] = "label";
  g2::gfx::reset_stats();
  set_hints(8);
  const uint64_t with_labels = g2::gfx::stats().texts;
  // The first hint has to be closed before the same screen can build the overview's one.
  for (auto& l : hint_lines) l.clear();
  overview = true;  // the overview's hint has no labels
  // Counting starts anew, so each figure covers a single set_hints call.
  g2::gfx::reset_stats();
  set_hints(8);
  EXPECT_EQ(hint_lines[0].substr(0, 30), "You can open and close the ove");
  EXPECT_GT(with_labels, g2::gfx::stats().texts);
}

TEST_F(Hints, ContextHelpTooltipWhileHovered) {
  contexthelp_hovered = true;
  draw_contexthelp();
  EXPECT_EQ(tooltip_lines[0], "Context help");
  // Emptied by hand, so that the second check sees only what the call without hovering writes.
  tooltip_lines = {};
  contexthelp_hovered = false;
  draw_contexthelp();
  EXPECT_EQ(tooltip_lines[0], "");
}

// An empty text gives no box unless a save is running, even when a second line is set. On the game
// screen two rows need a timed message with a second line, an award, the open overview or an early
// tutorial step: 5 still has them, 6 does not. On screen 17 talking makes the difference.
TEST_F(Hints, MessageBoxLayouts) {
  ASSERT_NE(gamefont, nullptr);
  using K = MessageBoxLayout;
  const std::string t = "Click to craft", two = "and a second line";
  struct Case {
    const char* name;
    uint8_t screen;
    std::string text, line2;
    bool save;
    float msg, award;
    int32_t step;
    bool talk, overview_open;
    K::Kind kind;
  } cases[] = {
      {"both empty", 1, "", "", false, 0, 0, 0, false, false, K::None},
      {"empty on the game screen", 8, "", two, false, 0, 0, 0, false, false, K::None},
      {"empty while saving", 8, "", two, true, 0, 0, 0, false, false, K::Saving},
      {"saving", 8, t, two, true, 5, 0, 0, false, false, K::Saving},
      {"menu", 1, t, "", false, 0, 0, 0, false, false, K::TwoLines},
      {"game", 8, t, two, false, 0, 0, 0, false, false, K::OneLine},
      {"timed message", 8, t, two, false, 2, 0, 0, false, false, K::TwoLines},
      {"timed, one line", 8, t, "", false, 2, 0, 0, false, false, K::OneLine},
      {"award", 8, t, "", false, 0, 3, 0, false, false, K::TwoLines},
      {"overview", 8, t, "", false, 0, 0, 0, false, true, K::TwoLines},
      {"tutorial step 5", 8, t, "", false, 0, 0, 5, false, false, K::TwoLines},
      {"tutorial step 6", 8, t, "", false, 0, 0, 6, false, false, K::OneLine},
      {"trader", 17, t, "", false, 0, 0, 0, true, false, K::TwoLines},
      {"inventory", 17, t, "", false, 0, 0, 0, false, false, K::OneLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screen_state = c.screen;
    msg_line2 = c.line2;
    saving = c.save;
    msg_timer = c.msg;
    award_timer = c.award;
    // A step of 0 in the table means that the tutorial is off.
    tutorial = c.step > 0;
    tutorial_step = c.step;
    npc_talk = c.talk;
    overview = c.overview_open;
    const MessageBoxLayout L = message_box_layout(c.text);
    EXPECT_EQ(L.kind, c.kind);
    // Without a box there are no measures to compare.
    if (L.kind == K::None) continue;
    // The second line counts for the width even where the layout shows only one, as in the "game"
    // row.
    int32_t d = d_of(c.text, c.line2);
    // An award widens the box by 160 before the factor of 0.2, so by 32 on each side: a text 500
    // wide gives 132 instead of 100.
    if (c.award > 0) d = int32_t(std::nearbyint(0.2f * (std::max(gamefont->text_width(1, c.text),
                                                                 gamefont->text_width(1, c.line2)) +
                                                        160)));
    // The award's width is worked out without d_of, so the limit has to be applied here again.
    d = std::min(d, 478);
    EXPECT_EQ(L.half_width, d);
    // 14 above the layout's rows, so that the frame's bottom edge (32 below the box's last
    // row) ends at the window's bottom.
    if (L.kind == K::TwoLines) {
      EXPECT_EQ(L.box, (LayoutRect{490 - L.half_width, 692, 504 + L.half_width, 736}));
      EXPECT_EQ(L.line1_y, 710);
      EXPECT_EQ(L.line2_y, 728);
    } else {
      // The saving box has this shape too. Its top is 10 lower than that of the two-line box,
      // while the bottom stays at 736.
      EXPECT_EQ(L.box, (LayoutRect{490 - L.half_width, 702, 504 + L.half_width, 736}));
      EXPECT_EQ(L.line1_y, 728);
    }
    // 736 + 32 is exactly 768, so moving the box down by even one row would push its frame out of
    // the window.
    EXPECT_LE(L.box.y2 + 32, 768);
    // Sparkles always while saving, else only while a notice runs.
    EXPECT_EQ(L.sparkle, c.save || c.award > 0);
  }
}

// draw_Hint empties the second line when it equals the text passed in; with an empty text on the
// game screen it leaves that line alone.
TEST_F(Hints, TheSameLineIsNotShownTwice) {
  screen_state = SCREEN_GAME;
  msg_line2 = "Click to open";
  draw_Hint("Click to open");
  EXPECT_TRUE(msg_line2.empty());
  msg_line2 = "kept";
  draw_Hint("");  // nothing drawn on the game screen
  EXPECT_EQ(msg_line2, "kept");
}

// The award and the quest message take turns by a phase, round(scene_time x 10) mod 5. In each of
// the two frames only the timer of the one being shown loses 0.05, so neither runs out unseen.
TEST_F(Hints, AwardTimeRunsOnlyWhileItsIconsShow) {
  screen_state = SCREEN_GAME;
  frametime = 0.05;
  award_timer = 2;
  quest_timer = 1;
  scene_time = 0.1;  // round(1) mod 5 = 1: icons shown
  draw_Hint("New award!");
  EXPECT_FLOAT_EQ(award_timer, 1.95f);
  EXPECT_FLOAT_EQ(quest_timer, 1);
  scene_time = 0.4;  // round(4) mod 5 = 4: hidden
  draw_Hint("New award!");
  EXPECT_FLOAT_EQ(award_timer, 1.95f);
  EXPECT_FLOAT_EQ(quest_timer, 0.95f);
}

// Days 1 and 2 have fixed hints, and day 40 draws one of eight. Setting the hint also zeroes the
// counters of the current day, which is why the rows are filled with other values first.
TEST_F(Hints, DayHints) {
  // The order matters: the drawn number is the index into this list.
  const char* later[8] = {
      "Keep in mind it is also more effective to attack monsters with weapons than with tools "
      "or bricks.",
      "Keep an eye in the sky, you might also find interesting areas and places there...",
      "Keep an eye open in the deeper underground, there is plenty of useful stuff down there...",
      "If you build your first portal you will be able to visit some interesting locations...",
      "Press B any time to create a screeshot which is saved in the verdanix directory.",
      "Always have some stone blocks or dirt blocks handy to build yourself a staircase.",
      "Every time you create a new character all potions recipes will be different.",
      "You can climb up a wall pressing against it and up. You can enhance this ability with "
      "skillpoints."};
  playerdata.day = 1;
  dayhistory[1].fill(3);
  set_dayhint();
  EXPECT_EQ(dayhint_text,
            "Learn to get along and survive. Build yourself a home to be safe at night.");
  EXPECT_EQ(dayhistory[1][14], 0);
  playerdata.day = 2;
  set_dayhint();
  EXPECT_EQ(dayhint_text,
            "Enhance your abilities and your tools. Examine the world that you live in.");
  for (uint32_t seed : {1u, 2u, 99u, 123456u}) {
    playerdata.day = 40;
    dayhistory[40].fill(9);
    // The following day's row gets the same filling, to show that the reset does not reach beyond
    // its own day.
    dayhistory[41].fill(9);
    randseed = seed;
    // Draws the number ahead of the call. With the seed put back, set_dayhint must draw the same
    // one, which holds only while Random(8) is its first draw.
    const int32_t k = Random(8);
    randseed = seed;
    set_dayhint();
    EXPECT_EQ(dayhint_text, later[k]);
    EXPECT_EQ(dayhistory[40][0], 0);
    EXPECT_EQ(dayhistory[41][0], 9);  // only the new day's counters
  }
  // A day past the history's end leaves the table alone.
  playerdata.day = history_days;
  // The last valid row is history_days - 1. It must keep its 4, so a day beyond the table is
  // skipped and not moved back onto the last row.
  dayhistory[history_days - 1].fill(4);
  set_dayhint();
  EXPECT_EQ(dayhistory[history_days - 1][0], 4);
}

}  // namespace
}  // namespace vdx::test
