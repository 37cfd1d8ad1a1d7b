// The overview ring: where its tiles lie, what the pointer hovers and what each entry's click
// opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "actors/player.h"
#include "character/crafting.h"
#include "engine/gfx/render.h"
#include "engine/window.h"
#include "screens/frame.h"
#include "screens/input_routing.h"
#include "screens/overview.h"
#include "screens/selection.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/errorlog.h"
#include "shell/paths.h"
#include "shell/reset_all.h"
#include "story/tutorial.h"
#include "support/harness.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/worldfiles.h"

namespace vdx::test {
namespace {

// Puts the game on screen 8 with the ring open, then calls the form's mouse handlers directly, so
// a test can check the state right after a move or click with no frame in between. A hover sets
// overview_choice and a click acts on that choice, which is why some tests set the choice
// themselves and click at (0, 0).
class Ring : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, since it would otherwise undo the values set below it. At 1024x768
    // both scales are 1, so the expected positions are plain window pixels.
    reset_game_state();
    g2::gfx::set_client_size(1024, 768);
    ui_scale_x = ui_scale_y = 1.0f;
    // Each text becomes its own index, so a test can tell which entry was shown: "#113" can only
    // be text 113.
    for (size_t i = 0; i < screentexts.size(); ++i) screentexts[i] = "#" + std::to_string(i);
    screen_state = 8;
    overview = true;
    // A pending hint would swallow the first click, and the tutorial would keep hovers from
    // writing the message line.
    screenhints[3] = false;
    tutorial = false;
    // Any value but zero will do: it shows whether a click restarted the scene clock or left it
    // running.
    scene_time = 3.0;
  }
  void TearDown() override { reset_all(); }
  static void hover(int32_t x, int32_t y) { FormMouseMove(0, x, y); }
};

TEST_F(Ring, TileCornersInA1024x768Window) {
  // Entry 0 lies at the right and the numbers run clockwise on screen. Entry 3, for example, has a
  // vertical offset of 1.2 * 210 * sin(6 pi / 13), rounded to 250, so its corner is at 392 + 250 -
  // 45 = 597.
  const int32_t corners[RING_ENTRIES][2] = {{803, 347}, {765, 464}, {658, 554}, {508, 597},
                                            {348, 583}, {216, 514}, {141, 407}, {141, 287},
                                            {216, 180}, {348, 111}, {508, 97},  {658, 140},
                                            {765, 230}};
  for (int32_t k = 0; k < RING_ENTRIES; ++k) {
    SCOPED_TRACE(k);
    const RingCorner c = ring_corner(k);
    EXPECT_EQ(c.x, float(corners[k][0]));
    EXPECT_EQ(c.y, float(corners[k][1]));
  }
}

TEST_F(Ring, SixteenByNineWindowsGetTheFlatterRing) {
  // 1366x768 is slightly wider than 16:9 and still gets 1.05, while 1680x1050, at 1.6, keeps 1.2.
  const struct {
    int32_t w, h;
    float f;
  } cases[] = {{1920, 1080, 1.05f}, {1366, 768, 1.05f}, {1280, 1024, 1.2f}, {1680, 1050, 1.2f},
               {1024, 768, 1.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    EXPECT_EQ(ring_flat(c.w, c.h), c.f);
  }
  // In a wide window the corner's vertical offset still follows the width's scale.
  g2::gfx::set_client_size(1920, 1080);
  // The scales differ here, 1.875 across and 1.40625 down, so using the wrong one shows. The
  // centre's 392 takes the vertical scale; the offset and the 45 take the horizontal one. For
  // entry 3 that is 551.25 + 410 - 84.375 = 876.875.
  ui_scale_x = 1920.0f / 1024, ui_scale_y = 1080.0f / 768;
  const RingOffset o = ring_offset(3, ui_scale_x, 1.05f);
  EXPECT_EQ(ring_corner(3).y, 392 * ui_scale_y + float(o.dy) - 45 * ui_scale_x);
  EXPECT_EQ(o.dy, static_cast<int32_t>(std::nearbyint(1.05 * 210.0 * ui_scale_x *
                                                      std::sin(2 * 3.14159265358979 * 3 / 13))));
}

TEST_F(Ring, HoverZonesCentreOnTheTopLeftCorners) {
  // The zones reach 60 pixels from a corner in each direction, not over the tile's own area. The
  // point (790, 405) is within 60 of both (803, 347) and (765, 464), and the higher entry wins.
  const struct {
    const char* what;
    int32_t x, y, choice;
  } cases[] = {
      {"just above and left of entry 3's corner", 503, 592, 3},
      {"inside entry 3's tile near its corner", 560, 600, 3},
      {"more than 60 right of entry 3's corner", 569, 597, -1},
      {"more than 60 below entry 3's corner", 508, 658, -1},
      {"where entries 0 and 1 overlap", 790, 405, 1},
      {"the middle of the ring", 512, 384, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Old texts are planted so that a hover which leaves the lines untouched is noticed.
    msg_line1 = "old", msg_line2 = "old2";
    tutorial_hint_timer = 0;
    hover(c.x, c.y);
    EXPECT_EQ(overview_choice, c.choice);
    if (c.choice >= 0) {
      EXPECT_EQ(msg_line1, "#" + std::to_string(110 + c.choice));
      EXPECT_EQ(msg_line2, "");
      EXPECT_EQ(tutorial_hint_timer, 2.0f);
    } else {
      EXPECT_EQ(msg_line1, "");
    }
  }
}

TEST_F(Ring, HoverInTheTutorialLeavesTheMessageLine) {
  tutorial = true;
  msg_line1 = "step", msg_line2 = "two";
  hover(503, 592);
  EXPECT_EQ(overview_choice, 3);
  EXPECT_EQ(msg_line1, "step");
  EXPECT_EQ(msg_line2, "two");
  EXPECT_EQ(tutorial_hint_timer, 0.0f);
}

TEST_F(Ring, EachEntryOpensItsScreen) {
  // Entries 8 and 9 save instead of opening a screen and have their own tests below.
  const struct {
    int32_t entry, screen;
    bool clock;
  } cases[] = {
      {1, 17, true},  {2, 18, true},  {3, 19, true},  {4, 15, true},  {5, 29, true},
      {6, 21, true},  {7, 22, true},  {10, 27, true}, {11, 28, true}, {12, 30, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    // The previous case's click closed the ring and changed the screen, so each case starts from a
    // fresh one.
    SetUp();
    mouse_down = true;
    msg_timer = 3;
    const RingCorner t = ring_corner(c.entry);
    hover(int32_t(t.x) + 5, int32_t(t.y) + 5);
    ASSERT_EQ(overview_choice, c.entry);
    FormMouseDown(0, 0, int32_t(t.x) + 5, int32_t(t.y) + 5);
    EXPECT_EQ(screen_state, c.screen);
    EXPECT_FALSE(overview);
    EXPECT_EQ(scene_time, 0.0) << "the scene clock restarts";
    // SetUp left "#0" in this text, so "Map" can only have come from opening the screen.
    if (c.screen == SCREEN_MAP) {
      EXPECT_EQ(screentexts[0], "Map") << "the map screen set up";
    }
    if (c.entry == 1) {
      EXPECT_FALSE(mouse_down);
    }
    if (c.entry == 3) {
      EXPECT_EQ(craft_product, 102) << "no station near: the Work Bench panel";
    }
    if (c.entry == 11) {
      EXPECT_EQ(msg_timer, 0.0f);
    }
  }
}

TEST_F(Ring, TheCraftTileFollowsTheStation) {
  // Stations 0 and 107 share label and screen; only craft_product tells them apart, 102 without a
  // station and 0 with one.
  const struct {
    int32_t station, label, screen;
  } cases[] = {{0, 78, 19}, {114, 87, 25}, {115, 87, 25}, {111, 88, 26}, {107, 78, 19}};
  MeshPlayer hero;
  hero.x = 100;
  hero.y = 50;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station);
    SetUp();
    station = c.station;
    EXPECT_EQ(ring_label(3), c.label);
    // The station stands beside the player; the click searches for it.
    player = &hero;
    put_map(101, 50, uint8_t(c.station));
    // Cleared after the label check, so the click has to find the station in the map cell next to
    // the player.
    station = 0;
    overview_choice = 3;
    mouse_down = true;
    FormMouseDown(0, 0, 0, 0);
    EXPECT_FALSE(overview);
    // A station's own screen is opened by open_station; the Work Bench panel without one.
    EXPECT_EQ(screen_state, c.screen);
    EXPECT_EQ(station, c.station);
    EXPECT_EQ(craft_product, c.station > 0 ? 0 : 102);
    put_map(101, 50, 0);
    // The global must not keep pointing at the local hero once the test ends.
    player = nullptr;
  }
}

TEST_F(Ring, AClickBesideTheEntriesKeepsTheRingOpen) {
  hover(512, 384);
  FormMouseDown(0, 0, 512, 384);
  EXPECT_TRUE(overview);
  EXPECT_EQ(screen_state, 8);
  EXPECT_EQ(scene_time, 3.0);
}

TEST_F(Ring, TheFirstClickOnlyClosesThePendingHint) {
  screenhints[3] = true;
  hint_lines[0] = "hint";
  // Entry 4 would open screen 15, so staying on screen 8 shows that the click went no further than
  // the hint.
  overview_choice = 4;
  FormMouseDown(0, 0, 0, 0);
  EXPECT_FALSE(screenhints[3]);
  EXPECT_EQ(hint_lines[0], "");
  EXPECT_TRUE(overview);
  EXPECT_EQ(screen_state, 8);
}

TEST_F(Ring, SaveStartsTheCaptureOnTheGameScreen) {
  tutorial_step = 4;
  // Values unlike the expected -1 and 666 prove that the click itself resets the capture.
  capture_x1 = capture_y1 = capture_x2 = capture_y2 = 7;
  capture_zoom = 3;
  overview_choice = 9;
  FormMouseDown(0, 0, 0, 0);
  EXPECT_EQ(screen_state, 8);
  EXPECT_FALSE(overview);
  EXPECT_TRUE(capture_mode && capture_started && capture_done);
  EXPECT_EQ(capture_x1, -1);
  EXPECT_EQ(capture_y1, -1);
  EXPECT_EQ(capture_x2, -1);
  EXPECT_EQ(capture_y2, -1);
  EXPECT_EQ(capture_zoom, 666.0f);
  EXPECT_EQ(tutorial_step, 5);
  EXPECT_EQ(scene_time, 3.0) << "the capture keeps the scene clock";
}

// "Save all" runs one game frame, which writes both files, then tells how it went for 5 s; a
// failed save leaves the previous one to load.
TEST_F(Ring, SaveAllTellsWhetherBothFilesWereWritten) {
  enum Fault { none, worlds_not_a_folder, world_file_fails };
  for (const Fault fault : {none, worlds_not_a_folder, world_file_fails}) {
    SCOPED_TRACE(fault);
    SetUp();
    TempDir dir;
    app_dir = dir.path();
    std::filesystem::create_directories(dir.file("Character"));
    // With a plain file in the folder's place, no world file can be created under that name.
    if (fault == worlds_not_a_folder) std::ofstream(dir.file("Worlds")) << "not a folder";
    else std::filesystem::create_directories(dir.file("Worlds"));
    ASSERT_TRUE(g2::window::create("Verdanix", 1024, 768));  // the frame draws into it
    // The names must be set before save_level below, as they decide which files are written.
    char_name = "Hero", world_name = "Vale";
    const size_t c = size_t(cell_index(10, 10));
    if (fault == world_file_fails) {
      // The 7 reaches the disk in a good save; the 9 exists only in memory when the next save
      // fails.
      levelmap[c] = 7;
      ASSERT_TRUE(save_level());
      levelmap[c] = 9;
      file_write_fail_at = 8;  // past the character's four files: a world file only
    }
    overview_choice = 8;
    FormMouseDown(0, 0, 0, 0);
    // Switched off again at once, so that the injected failure cannot hit later writes.
    file_write_fail_at = -1;
    const bool failed = fault != none;
    EXPECT_EQ(screen_state, 8);
    EXPECT_FALSE(overview);
    EXPECT_FALSE(saving) << last_logged;
    EXPECT_EQ(craft_notice_timer, 5.0f);
    EXPECT_EQ(message_line_text(), failed ? "The character or the world could not be saved"
                                          : "The current character and the current world have "
                                            "been saved");
    // The character is written even when the world is not.
    EXPECT_TRUE(std::filesystem::exists(dir.file("Character/Hero.sav")));
    // When a world file fails, Vale.lev is still there from the earlier good save.
    EXPECT_EQ(std::filesystem::exists(dir.file("Worlds/Vale.lev")), fault != worlds_not_a_folder);
    if (fault == world_file_fails) {
      // Wiped first, so the 7 expected after loading must come from the file.
      levelmap[c] = 0;
      ASSERT_TRUE(load_level());
      EXPECT_EQ(levelmap[c], 7) << "the previous save, whole";
    }
    app_dir.clear();
    g2::window::destroy();
  }
}

}  // namespace
}  // namespace vdx::test
