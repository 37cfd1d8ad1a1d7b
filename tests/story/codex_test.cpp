// The encyclopedia: page turning, the ways back to the menu, and what pointing at a picture
// shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/itemdata.h"
#include "engine/input.h"
#include "shell/settings.h"
#include "story/codex.h"
#include "story/story_fixture.h"
#include "shell/messages.h"

namespace vdx::test {
namespace {

// Every test begins on the first page as start_Floracodex leaves it, and then drives the screen by
// a button, by the clock and the Esc key, or by moving the pointer. What the screen does shows in
// the globals list_page, screen_state and the tooltip and message lines. codex_page gives the
// pictures of a page with their places, and the last test reads it directly.
class Codex : public Story {
 protected:
  void SetUp() override {
    Story::SetUp();
    init_itemdata();
    screen_state = SCREEN_CODEX;
    start_Floracodex();
    // With this flag at 0 the screen stays open for 60 seconds; set, it closes after 30.
    screen_flags[2] = 0;
  }
  // A held key is global input state and would otherwise reach the next test.
  void TearDown() override {
    g2::reset_input();
    Story::TearDown();
  }
  // Points at the layout position (x, y) of a window scaled by (sx, sy).
  static void point(float x, float y, float sx = 1, float sy = 1) {
    // The scale stays set after the call, so both factors are given anew each time; otherwise the
    // case after a scaled one would be measured wrongly.
    ui_scale_x = sx, ui_scale_y = sy;
    codex_mouse_move(int32_t(x * sx), int32_t(y * sy));
  }
  static const CodexEntry& entry(int32_t page, int32_t id) {
    for (const CodexEntry& e : codex_page(page))
      if (e.id == id) return e;
    // A missing id is reported as a failure, and the first entry is returned so that the reference
    // stays valid. The page itself must not be empty.
    ADD_FAILURE() << id;
    return codex_page(page)[0];
  }
};

// Button 1 turns the page and button 0 leaves. There are five pages, 0 to 4, so the fifth press
// comes back to 0 and the sixth shows that turning goes on from there.
TEST_F(Codex, NextTurnsThePagesAndWrapsAfterTheLast) {
  EXPECT_EQ(list_page, 0);
  EXPECT_EQ(button_count, 2);
  std::vector<int32_t> seen;
  for (int i = 0; i < 6; ++i) {
    // Well into the waiting time, so that a press which fails to restart the clock is noticed.
    scene_time = 20;
    press(1);
    seen.push_back(list_page);
    EXPECT_LT(scene_time, 1) << "the closing time starts over";
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 0, 1}));
  EXPECT_EQ(screen_state, SCREEN_CODEX);
  press(0);
  EXPECT_EQ(screen_state, SCREEN_MENU);
}

// The times lie a tenth of a second on either side of the two limits, 60 seconds normally and 30
// with the flag set. Esc closes at once, whatever the time.
TEST_F(Codex, ClosesByItselfAndOnEsc) {
  struct Case {
    bool attract, esc;
    double t;
    bool closes;
  };
  for (const Case c : std::vector<Case>{{false, false, 59.9, false},
                                        {false, false, 60.1, true},
                                        {true, false, 29.9, false},
                                        {true, false, 30.1, true},
                                        {false, true, 0.1, true}}) {
    // A case may have ended in the menu, so the screen is opened again for the next one.
    screen_state = SCREEN_CODEX;
    start_Floracodex();
    screen_flags[2] = c.attract;
    g2::set_key_held(keytable[KEY_ESC], c.esc);
    scene_time = c.t;
    do_Floracodex();
    // Released before the check, or the key would also close the cases that follow.
    g2::set_key_held(keytable[KEY_ESC], false);
    EXPECT_EQ(screen_state, c.closes ? SCREEN_MENU : SCREEN_CODEX) << c.attract << " " << c.t;
  }
}

TEST_F(Codex, PointingShowsTheNameAndDescription) {
  struct Case {
    const char* what;
    int32_t page;
    float x, y, sx, sy;
    std::string name, line1, line2;
  };
  // The expected texts are read from the item table, so a changed item name does not break this
  // test.
  const TItemData& mud65 = item_def(65);
  const TItemData& lava = item_def(160);
  const TItemData& second = item_def(5);
  // Items 4 and 5 overlap in one of the cases below; with equal names it could not tell which of
  // them won.
  ASSERT_NE(item_def(4).name.str(), second.name.str());
  // An empty name would look the same as a tooltip that was not filled.
  ASSERT_FALSE(mud65.name.str().empty());
  // Columns are 62 units apart. The point 62 x 4 + 33 = 281 is 33 to the right of slot 4 and 29 to
  // the left of slot 5, within reach of both. In height, 47 above the point 218 still hits the
  // second row and 48 below it does not.
  const std::vector<Case> cases = {
      {"slot 6 of the second row", 0, 62 * 6, 208 + 10, 1, 1, mud65.name.str(), mud65.desc1.str(),
       mud65.desc2.str()},
      {"slot 8 of the second row", 0, 62 * 8 + 30, 208 + 10 - 47, 1, 1, lava.name.str(), lava.desc1.str(),
       lava.desc2.str()},
      {"the same slot scaled", 0, 62 * 8, 208 + 10, 1.25f, 1.5f, lava.name.str(), lava.desc1.str(),
       lava.desc2.str()},
      {"between two slots the later wins", 0, 62 * 4 + 33, 118, 1, 1, second.name.str(), second.desc1.str(),
       second.desc2.str()},
      {"a boss", 3, 100 * 9 - 40, 250, 1, 1, "Woody", "Hostile Boss Monster.",
       "You will get quest items or magical items and awards for defeating a boss."},
      {"a monster of the second row", 3, 100 * 2 - 40, 250, 1, 1, "Skeleton", "Hostile monster",
       "Fight it or run away from it"},
      {"a person", 3, 100 * 4 - 40, 400, 1, 1, "Nicola, Healer", "A character you can meet in the game.",
       "Talks to you, maybe trades with you, maybe have a quest for you. "},
      {"below the rows", 0, 62 * 6, 208 + 10 + 48, 1, 1, "", "", ""},
      {"the scrolling band", 4, 400, 580, 1, 1, "", "", ""},
  };
  for (const Case& c : cases) {
    list_page = c.page;
    // Old text in all three lines, so the cases that expect nothing show that the lines are
    // cleared and not merely left alone.
    msg_line1 = msg_line2 = tooltip_lines[0] = "stale";
    point(c.x, c.y, c.sx, c.sy);
    EXPECT_EQ(tooltip_lines[0], c.name) << c.what;
    EXPECT_EQ(msg_line1, c.line1) << c.what;
    EXPECT_EQ(msg_line2, c.line2) << c.what;
  }
}

// Checks single pictures against the layout by column: item 16 has its icon at 62 x 16 - 46 = 946.
// The offset from the column depends on the group, 46 for many items, 52 for item 100 and 80 for
// 2702, which is drawn larger.
TEST_F(Codex, PagesHoldTheirPicturesWhereTheLayoutPutsThem) {
  // Every name stands in two lines 12 units apart below its item, item 190 too.
  const CodexEntry& e190 = entry(1, 190);
  EXPECT_EQ(e190.name_y, 164);
  EXPECT_EQ(e190.name_y + e190.name_gap, 176);
  struct Case {
    int32_t page, id;
    float icon_x, icon_y, icon_scale, name_x;
    int32_t variant;
  };
  for (const Case c : std::vector<Case>{{0, 1, 62 - 46, 108, 0.8f, 62 - 20, 0},
                                        {0, 16, 62 * 16 - 46, 108, 0.8f, 62 * 16 - 20, 1},
                                        {0, 100, 62 - 52, 408, 0.8f, 62 - 16, 0},
                                        {0, 127, 62 * 12 - 46, 508, 0.8f, 62 * 12 - 12, 0},
                                        {1, 1120, 62 * 6 - 46, 508, 0.8f, 62 * 6 - 16, 0},
                                        {2, 2810, 62 * 11 - 46, 400, 0.8f, 62 * 11 - 16, 0},
                                        {2, 2702, 62 * 14 - 80, 296, 1.5f, 62 * 14 - 16, 0},
                                        {2, 2613, 62 * 14 - 46, 506, 0.8f, 62 * 14 - 16, 0},
                                        {4, 3002, 200 - 78, 94, 0.9f, 200 - 60, 0},
                                        {4, 80, 300 - 74, 400, 0.9f, 300 - 60, 0}}) {
    const CodexEntry& e = entry(c.page, c.id);
    EXPECT_EQ(e.icon_x, c.icon_x) << c.id;
    EXPECT_EQ(e.icon_y, c.icon_y) << c.id;
    EXPECT_EQ(e.icon_scale, c.icon_scale) << c.id;
    EXPECT_EQ(e.name_x, c.name_x) << c.id;
    EXPECT_EQ(e.variant, c.variant) << c.id;
  }
  // Row counts: 5 item rows a page, then the creatures and the spells.
  EXPECT_EQ(codex_page(0).size(), 16u + 8 + 10 + 16 + 16);
  // Each sum is written row by row, so a wrong total can be traced to a row of the layout; here 14
  // + 6 + 14 + 14 + 11 = 59.
  EXPECT_EQ(codex_page(1).size(), 14u + 6 + 14 + 14 + 11);
  EXPECT_EQ(codex_page(2).size(), 10u + 9 + 14 + 16 + 14);
  EXPECT_EQ(codex_page(3).size(), 10u + 7 + 3 + 10 + 6);
  EXPECT_EQ(codex_page(4).size(), 3u + 8 + 3);
  // A page past the last gives an empty list instead of an error.
  EXPECT_TRUE(codex_page(5).empty());
}

}  // namespace
}  // namespace vdx::test
