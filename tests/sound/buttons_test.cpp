// The button table: adding, captions, sliding and fading, and the hover test.
#include "shell/buttons.h"

#include "sound_fixture.h"

#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/sound.h"
#include "shell/startup.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx::test {
namespace {

// The button table, its colour and the layout scales are globals, so they are reset both before
// and after each test. The base SetUp has to run first, because the slots are added to the sound
// system it creates.
class Buttons : public SoundFolder {
 protected:
  void SetUp() override {
    SoundFolder::SetUp();
    reset_buttons_state();
    ui_scale_x = ui_scale_y = 1.0f;
    // Effect 16 (the hover sound) lives in slot 18.
    for (int i = 0; i < 19; ++i) soundsystem->add_sound("", g2::SoundType::Sound2D, 0);
  }
  void TearDown() override {
    reset_buttons_state();
    ui_scale_x = ui_scale_y = 1.0f;
    SoundFolder::TearDown();
  }
  // Start and target are the same point, so these buttons do not slide and a test can rely on
  // their hover zone at once.
  static void add(const std::string& caption, float x, float y, float scale = 0.5f,
                  bool enabled = true) {
    add_button(caption, -1, false, x, y, 0, x, y, 0, scale, 0, enabled);
  }
  // Counts the calls to play on slot 18. The count rises even when a slot has no sample, so no
  // audible sound is needed.
  int hover_sounds() const { return soundsystem->sound(18)->play_count(); }
};

TEST_F(Buttons, AddButtonFillsTheNextEntry) {
  button_color = 0x88123456u;
  add_button("Start game now", 3, true, 0, 0, 1, 430, 530, 2, 0.6f, 9.0f, false);
  ASSERT_EQ(button_count, 1);
  const RButton& b = buttons[0];
  EXPECT_FLOAT_EQ(b.xto, 430);
  EXPECT_FLOAT_EQ(b.yto, 530);
  EXPECT_FLOAT_EQ(b.zto, 2);
  EXPECT_FLOAT_EQ(b.scale, 0.6f);
  EXPECT_FLOAT_EQ(b.scaleto, 0.6f);  // the scaleto argument is not used
  EXPECT_EQ(b.stext, "Start game now");
  // Counted from 1, the blanks are at 6 and 11 of 14 letters. The break falls at 11, and the blank
  // stays at the end of the first line.
  EXPECT_EQ(b.sCaption, "Start game ");
  EXPECT_EQ(b.sCaption2, "now");
  EXPECT_EQ(b.nIcon, 3);
  EXPECT_FALSE(b.bolenabled);
  EXPECT_TRUE(b.bolVisible);
  // The glow starts at alpha 0 although colbutton already holds the full colour; set_fadebutton
  // raises it from there.
  EXPECT_FLOAT_EQ(b.cola, 0);
  EXPECT_EQ(b.colbutton, 0x88123456u);
  EXPECT_EQ(b.colbuttonto, 0x88123456u);

  reset_buttons();
  EXPECT_EQ(button_count, 0);
  EXPECT_EQ(button_color, 0x88888888u);
  EXPECT_EQ(hovered_button, -1);
}

TEST_F(Buttons, TheTableHoldsTwentyButtons) {
  for (int i = 0; i < 20; ++i) add("B" + std::to_string(i), 0, 0);
  EXPECT_FALSE(logged("Error add button"));
  // The 21st button is dropped and logged. The count stays at 20 and the last entry is not
  // overwritten.
  add("one too many", 0, 0);
  EXPECT_EQ(button_count, 20);
  EXPECT_EQ(buttons[19].stext, "B19");
  EXPECT_TRUE(logged("Error add button"));
  // Indices past the table are ignored.
  enable_button(25, true);
  show_button(-1, false);
  set_button_caption(20, "x", true);
}

TEST_F(Buttons, SplitCaption) {
  // The positions in the notes count from 1. In every case the two lines joined give the caption
  // again, because the blank or full stop stays with the first line.
  struct Case {
    const char* caption;
    const char* line1;
    const char* line2;
  } cases[] = {
      {"abcd efghi jklm", "abcd efghi ", "jklm"},  // blanks at 5 and 11: the later half wins
      {"Save.Load", "Save.", "Load"},              // a full stop from the middle on
      {"abc defg h", "abc ", "defg h"},            // blank too near the end: first blank
      {"Highscores", "Highscores", ""},            // nothing to split at
      {" abcdefgh", " abcdefgh", ""},              // a leading blank is no split point
      {"A", "A", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // The question marks show whether both outputs are written, which matters where an empty line
    // is expected.
    std::string l1 = "?", l2 = "?";
    split_caption(c.caption, l1, l2);
    EXPECT_EQ(l1, c.line1) << '"' << c.caption << '"';
    EXPECT_EQ(l2, c.line2) << '"' << c.caption << '"';
  }
}

TEST_F(Buttons, SetCaptionKeepsTheAddedText) {
  add("Joystick off", 0, 0);
  // Counted from 1, the blanks are at 9 and 12 of 18 letters and the break falls at 9, so the last
  // blank does not win in every caption.
  set_button_caption(0, "Joystick on please", true);
  EXPECT_EQ(buttons[0].stext, "Joystick off");
  EXPECT_TRUE(buttons[0].bolSplit);
  EXPECT_EQ(buttons[0].sCaption, "Joystick ");
  EXPECT_EQ(buttons[0].sCaption2, "on please");
  // Without the split flag the second line has to be cleared, or the old one would still be there
  // under the new caption.
  set_button_caption(0, "Back", false);
  EXPECT_EQ(buttons[0].sCaption, "Back");
  EXPECT_EQ(buttons[0].sCaption2, "");
}

TEST_F(Buttons, MoveButtonsSlidesTowardTheTarget) {
  // At 1000 units a second, 0.02 s gives a step of 20. From 500 that leads to 480; from 425 only 5
  // are left, so the target itself is taken and not overshot.
  struct Case {
    float from, to, dt, want;
  } cases[] = {
      {0, 430, 0.02f, 20},      // 1000 units a second
      {425, 430, 0.02f, 430},   // closer than a step: takes the target
      {500, 430, 0.02f, 480},   // from either side
      {430, 430, 0.05f, 430},
  };
  for (const Case& c : cases) {
    reset_buttons();
    add_button("b", -1, false, c.from, c.from, 0, c.to, c.to, 0, 0.5f, 0, true);
    Move_Buttons(c.dt);
    EXPECT_FLOAT_EQ(buttons[0].x, c.want) << c.from << "->" << c.to;
    EXPECT_FLOAT_EQ(buttons[0].y, c.want) << c.from << "->" << c.to;
  }
}

TEST_F(Buttons, ScaleCreepsAndDoesNotSnap) {
  add("b", 0, 0, 0.5f);
  buttons[0].scaleto = 0.6f;
  // The scale changes by 0.5 a second, here 0.01 a step.
  Move_Buttons(0.02f);
  EXPECT_FLOAT_EQ(buttons[0].scale, 0.51f);
  // Only 0.005 is left to the target, less than a step of 0.01. Unlike the position, the scale
  // then stays where it is.
  buttons[0].scale = 0.595f;
  Move_Buttons(0.02f);
  EXPECT_FLOAT_EQ(buttons[0].scale, 0.595f);
}

TEST_F(Buttons, ACrossingTakesAboutASecondAtFiftyFrames) {
  add_button("b", -1, false, 0, 0, 0, 1000, 0, 0, 0.5f, 0, true);
  int updates = 0;
  // The exact comparison of floats works because the last step takes the target value itself. The
  // limit of 1000 updates ends the loop if the button never arrives.
  while (buttons[0].x != 1000 && updates < 1000) {
    Move_Buttons(0.02f);
    ++updates;
  }
  EXPECT_EQ(updates, 50);
}

TEST_F(Buttons, GlowFadesTowardTheTargetAlpha) {
  button_color = 0x88FF8000u;
  add("b", 0, 0);
  // At least 0.025 s a step: 6 alpha a step, up to 0x88 = 136.
  set_fadebutton(0.01f);
  EXPECT_FLOAT_EQ(buttons[0].cola, 6);
  EXPECT_EQ(buttons[0].colbutton, 0x06FF8000u);
  // Each 0.02 s counts as 0.025 s and adds 6. From 6 to 136 takes 22 steps, so 30 are enough and
  // the rest must not overshoot.
  for (int i = 0; i < 30; ++i) set_fadebutton(0.02f);
  EXPECT_FLOAT_EQ(buttons[0].cola, 136);
  EXPECT_EQ(buttons[0].colbutton, 0x88FF8000u);
  // The glow never goes above 160.
  buttons[0].colbuttonto = 0xFFFFFFFFu;
  // 0.1 s is worth 24 alpha, so the first step already goes from 136 to 160, where the glow stays
  // although the target alpha is 255.
  for (int i = 0; i < 30; ++i) set_fadebutton(0.1f);
  EXPECT_FLOAT_EQ(buttons[0].cola, 160);
  // Fading out.
  buttons[0].colbuttonto = 0x00FFFFFFu;
  // One step down is 24 as well: 160 - 24 = 136.
  set_fadebutton(0.1f);
  EXPECT_FLOAT_EQ(buttons[0].cola, 136);
}

// A button at (100, 200), scale 0.5: zone x 92..212, y 194..266 at layout scale 1; with
// scales 2 and 1.5: x 184..424, y 291..399.
TEST_F(Buttons, HoverZone) {
  add("b", 100, 200, 0.5f);
  // The cases sit on the edges and one unit outside them, so the edges themselves count as hits.
  // The pointer comes in scaled coordinates: 92 * 2 = 184 and 194 * 1.5 = 291.
  struct Case {
    float sx, sy, mx, my;
    bool hit;
  } cases[] = {
      {1, 1, 92, 194, true},   {1, 1, 212, 266, true}, {1, 1, 91, 230, false},
      {1, 1, 213, 230, false}, {1, 1, 150, 193, false}, {1, 1, 150, 267, false},
      {2, 1.5f, 184, 291, true}, {2, 1.5f, 424, 399, true}, {2, 1.5f, 183, 300, false},
      {2, 1.5f, 300, 400, false},
  };
  for (const Case& c : cases) {
    ui_scale_x = c.sx;
    ui_scale_y = c.sy;
    buttons_mouse_move(c.mx, c.my);
    EXPECT_EQ(hovered_button, c.hit ? 0 : -1) << c.sx << " " << c.mx << "," << c.my;
  }
}

TEST_F(Buttons, FirstAddedWinsAndOnlyUsableButtonsAreHovered) {
  add("first", 100, 100);
  add("second", 120, 110);
  add("third", 140, 120);
  // All three zones contain this point: they start at x 92, 112 and 132 and at y 94, 104 and 114,
  // and each is 120 wide and 72 high.
  buttons_mouse_move(150, 130);
  EXPECT_EQ(hovered_button, 0);
  EXPECT_EQ(buttons[0].colbuttonto, button_color);
  // Buttons not under the pointer keep the colour but get a target alpha of 0, so set_fadebutton
  // fades them out without a change of hue.
  EXPECT_EQ(buttons[1].colbuttonto, button_color & 0x00FFFFFFu);
  EXPECT_EQ(buttons[2].colbuttonto, button_color & 0x00FFFFFFu);

  // A disabled or hidden button is passed over, and the next one under the same point takes the
  // hover.
  enable_button(0, false);
  buttons_mouse_move(150, 130);
  EXPECT_EQ(hovered_button, 1);
  show_button(1, false);
  buttons_mouse_move(150, 130);
  EXPECT_EQ(hovered_button, 2);
  buttons_mouse_move(900, 700);
  EXPECT_EQ(hovered_button, -1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buttons[i].colbuttonto >> 24, 0u) << i;
}

TEST_F(Buttons, HoverSoundOncePerChange) {
  add("left", 100, 100);
  add("right", 500, 100);
  // The sounds column is the running total, not the number for that step. The last button that
  // sounded is remembered while the pointer is over nothing, so coming back to it is silent.
  struct Step {
    float x, y;
    int hovered, sounds;
  } steps[] = {
      {150, 120, 0, 1}, {160, 125, 0, 1},  // moving within a button: no new sound
      {550, 120, 1, 2}, {150, 120, 0, 3},  // each change: one sound
      {900, 700, -1, 3},                   // nothing under the pointer: silent
      {150, 120, 0, 3},                    // back on the last one: no sound
  };
  for (const Step& s : steps) {
    buttons_mouse_move(s.x, s.y);
    EXPECT_EQ(hovered_button, s.hovered) << s.x;
    EXPECT_EQ(hover_sounds(), s.sounds) << s.x;
  }
}

TEST_F(Buttons, RemoveHintButton) {
  close_hint_caption = "Close this hint";
  add("Play", 0, 0);
  add("Close this hint", 0, 100);
  add("Quit", 0, 200);
  EXPECT_TRUE(hint_button_shown());
  // The button is found by its caption. Its gap is closed, so Quit moves from index 2 to 1 and
  // indices kept from before no longer fit.
  remove_hint_button();
  ASSERT_EQ(button_count, 2);
  EXPECT_EQ(buttons[0].stext, "Play");
  EXPECT_EQ(buttons[1].stext, "Quit");
  EXPECT_FALSE(hint_button_shown());
  remove_hint_button();  // no such button: unchanged
  EXPECT_EQ(button_count, 2);

  reset_buttons();
  add("Play", 0, 0);
  // Colour and hover index are set away from their reset values to show that both go back. The
  // lone button here is not the hint, and the table is emptied all the same.
  button_color = 0x11111111u;
  hovered_button = 0;
  remove_hint_button();  // a single button: the table is emptied
  EXPECT_EQ(button_count, 0);
  EXPECT_EQ(hovered_button, -1);
  EXPECT_EQ(button_color, 0x88888888u);
}

TEST_F(Buttons, CaptionLayoutByLength) {
  // The lengths lie on both sides of each change of layout: 8 and 9, 12 and 13, 16 and 17, 20 and
  // 21. Length 0 is laid out like 8.
  struct Case {
    size_t len;
    bool two;
    float k, cx, w, row1, row2;
  } cases[] = {
      {8, false, 0.9f, 132, 0.9f, 43, 43},   {9, false, 0.9f, 140, 1.0f, 44, 44},
      {12, true, 0.9f, 140, 1.0f, 30, 56},   {13, false, 0.75f, 134, 0.8f, 47, 47},
      {16, true, 0.75f, 134, 0.8f, 32, 58},  {17, false, 0.55f, 140, 0.65f, 48, 48},
      {20, true, 0.55f, 140, 0.65f, 32, 58}, {21, true, 0.51f, 132, 0.54f, 34, 59},
      {0, false, 0.9f, 132, 0.9f, 43, 43},
  };
  for (const Case& c : cases) {
    const CaptionLayout l = caption_layout(c.len, c.two);
    EXPECT_FLOAT_EQ(l.k, c.k) << c.len;
    EXPECT_FLOAT_EQ(l.cx, c.cx) << c.len;
    EXPECT_FLOAT_EQ(l.w, c.w) << c.len;
    EXPECT_FLOAT_EQ(l.row1, c.row1) << c.len;
    // For one-line captions the table merely repeats row1 in the last column, and that value is
    // not compared.
    if (c.two) {
      EXPECT_FLOAT_EQ(l.row2, c.row2) << c.len;
    }
  }
  EXPECT_EQ(button_text_color(true, false), 0xFFFFBB88u);
  EXPECT_EQ(button_text_color(false, true), 0xFF888888u);
  EXPECT_EQ(button_text_color(false, false), 0xFF222222u);
}

}  // namespace
}  // namespace vdx::test
