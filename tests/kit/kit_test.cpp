// The 2D kit, the loading screen, button captions and the capture keys, headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "engine/gfx/video.h"
#include "engine/input.h"
#include "engine/render.h"
#include "engine/window.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/paths.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/startup.h"
#include "support/harness.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx::test {
namespace {

// Runs the 2D kit without a real display by setting the globals it reads, such as frametime,
// clip_time and screen_state, calling one step or placement function, and comparing the globals or
// the returned placement with worked numbers. Since that state is shared, the fixture resets it
// around each test and sets the interface scale back to 1. Files go to a temporary app_dir, and
// the old path is put back afterwards. Tests that measure text need gamefont, which SetUp takes
// from a font manager owned by the fixture.
class Kit : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    reset_kit2d();
    reset_loading();
    reset_capture();
    reset_buttons_state();
    ui_scale_x = ui_scale_y = 1.0f;
    saved_dir_ = app_dir;
    app_dir = dir_.path();
    fonts_ = std::make_unique<g2::FontMgr>();
    gamefont = fonts_->shared_font("Latin", 40);
  }
  void TearDown() override {
    // The font manager is destroyed with the fixture after TearDown, so the global is cleared
    // before the manager it came from goes away.
    gamefont = nullptr;
    reset_capture();
    reset_kit2d();
    reset_buttons_state();
    app_dir = saved_dir_;
    ui_scale_x = ui_scale_y = 1.0f;
  }
  TempDir dir_;
  std::string saved_dir_;
  std::unique_ptr<g2::FontMgr> fonts_;
};

TEST_F(Kit, CaptionSizeFollowsTheFirstLineOfASplitCaption) {
  ASSERT_NE(gamefont, nullptr);
  // 17 characters of narrow letters, so that the layout's own size fits its button.
  const std::string caption = "Tilt a little jig";  // 0.55 unsplit
  // The two buttons differ only in the third argument, which asks for the caption to be split over
  // two lines. The 0.5 is the button's scale and multiplies each offset and size expected below.
  add_button(caption, -1, false, 100, 200, 0, 100, 200, 0, 0.5f, 0, true);
  add_button(caption, -1, true, 100, 200, 0, 100, 200, 0, 0.5f, 0, true);
  const CaptionPlacement one = caption_placement(0, 0, gamefont);
  EXPECT_FLOAT_EQ(one.size, 0.55f * 0.5f);
  EXPECT_FLOAT_EQ(one.y, 200 + 48 * 0.5f);
  const float w = gamefont->text_width(1, caption);
  // The centre column is 100 + 140 * 0.5 = 170. The shift to the left uses a factor of 0.65, while
  // the text size uses 0.55.
  EXPECT_FLOAT_EQ(one.x, 100 + 140 * 0.5f - 0.5f * (w / 2) * 0.65f);

  // The first line keeps its trailing space, which makes it 14 characters long, and that length
  // picks the size 0.75.
  ASSERT_EQ(buttons[1].sCaption, "Tilt a little ");
  ASSERT_EQ(buttons[1].sCaption2, "jig");
  const CaptionPlacement l1 = caption_placement(1, 0, gamefont);
  const CaptionPlacement l2 = caption_placement(1, 1, gamefont);
  // 14 characters: 0.75, the second line takes the first line's size; both are made smaller
  // when the font's lines are taller than the rows are apart.
  const float f = l1.size / (0.75f * 0.5f);
  // f is how far the caption was shrunk from 0.75 * 0.5 = 0.375; 1 means it was not shrunk at all.
  EXPECT_LE(f, 1.0f);
  EXPECT_FLOAT_EQ(l2.size, l1.size);
  // Dividing by 0.5 takes the button's scale out again, so the height is compared with the
  // unscaled row distance of 26.
  EXPECT_LE(gamefont->text_height(l1.size / 0.5f), caption_line_room * (58 - 32) + 1e-3f);
  EXPECT_FLOAT_EQ(l2.y - l1.y, (58 - 32) * 0.5f);
  // Each line is centred on the same column.
  EXPECT_FLOAT_EQ(l2.x, 100 + 134 * 0.5f - 0.5f * (gamefont->text_width(1, "jig") / 2) * 0.8f * f);

  // A caption too wide for its button at the layout's size is made smaller until it fits.
  add_button("Wwwwwwwwwwww", -1, false, 100, 200, 0, 100, 200, 0, 0.5f, 0, true);
  const CaptionPlacement wide = caption_placement(2, 0, gamefont);
  EXPECT_LT(wide.size, 0.9f * 0.5f);
  EXPECT_LE(gamefont->text_width(wide.size, "Wwwwwwwwwwww"), caption_room * 0.5f + 1e-3f);
  // Emptying the list and adding the same two buttons again gives the next button index 2.
  reset_buttons();
  add_button(caption, -1, false, 100, 200, 0, 100, 200, 0, 0.5f, 0, true);
  add_button(caption, -1, true, 100, 200, 0, 100, 200, 0, 0.5f, 0, true);

  add_button("Upgrade", 3, false, 100, 200, 0, 100, 200, 0, 0.5f, 0, true);
  const CaptionPlacement framed = caption_placement(2, 0, gamefont);
  // The second argument is 3 here instead of -1, and the placement changes with it: the expected
  // position and size are fixed numbers with no text width in them.
  EXPECT_FLOAT_EQ(framed.x, 202);
  EXPECT_FLOAT_EQ(framed.y, 240);
  EXPECT_FLOAT_EQ(framed.size, 0.35f * 0.5f);
}

TEST_F(Kit, FadeReachesFullAfterItsTime) {
  frametime = 0.02;
  start_fadein();
  // Each call moves the fade on by one frame. Full takes 1.6 seconds, which is 80 frames of 0.02,
  // so 79 calls must fall just short.
  for (int i = 0; i < 79; ++i) draw_FadeRect();
  EXPECT_LT(fade_value, 1.0f);
  draw_FadeRect();
  EXPECT_NEAR(fade_value, 1.0f, 1e-5f);
  // Further calls must hold the value at exactly 1, where the sum of 80 steps is only near it.
  for (int i = 0; i < 5; ++i) draw_FadeRect();
  EXPECT_FLOAT_EQ(fade_value, 1.0f);
  // Without the fade-in a veil lifts back to 0 at the same rate.
  fade_in = false;
  // One call more than the 80 needed absorbs the rounding, and the value must stop at 0 and not go
  // below.
  for (int i = 0; i < 81; ++i) draw_FadeRect();
  EXPECT_FLOAT_EQ(fade_value, 0.0f);
}

TEST_F(Kit, AFullParticlePoolTakesNoMore) {
  frametime = 0.02;
  g2::Texture2D tex;
  for (int i = 0; i < GUI_PARTICLE_COUNT; ++i) add_guiparticle(&tex, float(i), 1);
  // A new particle starts at a life of 1 plus one frametime, here 1.02. A life of 0 marks a free
  // slot.
  for (const GuiParticle& p : gui_particles) EXPECT_FLOAT_EQ(p.life, 1.02f);
  const auto before = gui_particles;
  add_guiparticle(&tex, 999, 999);
  // The copy taken before the extra call shows that the particle at 999 replaced none of those in
  // the full pool.
  for (size_t i = 0; i < gui_particles.size(); ++i) EXPECT_EQ(gui_particles[i].x, before[i].x);
  // An old spark may make room again; a cleared pool takes the next at slot 0.
  clear_guiparticles();
  for (const GuiParticle& p : gui_particles) EXPECT_EQ(p.life, 0.0f);
  add_guiparticle(&tex, 5, 6);
  EXPECT_EQ(gui_particles[0].x, 5);
}

TEST_F(Kit, ParticlesAgeAndDie) {
  frametime = 0.05;
  g2::Texture2D tex;
  add_guiparticle(&tex, 1, 1);
  int frames = 0;
  // Life counts upwards while a particle is alive. Each frame adds 8 * 0.05 = 0.4, so 24 frames
  // give 10.65 and the 25th gives 11.05, past the limit of 11. The bound of 100 ends the loop if
  // the particle never dies.
  while (gui_particles[0].life > 0 && frames < 100) {
    render_guiparticles();
    ++frames;
  }
  // Slot 0 ages 8 a second: from 1.05 past 11 in about 1.25 s.
  EXPECT_EQ(frames, 25);
}

TEST_F(Kit, TooltipIsClampedAtTheRightEdge) {
  ASSERT_NE(gamefont, nullptr);
  screen_state = SCREEN_INVENTORY;
  tooltip_lines = {"Sword", "A very long description of the sword", "", ""};
  // The column is the centre of the text, so half the width of the longest line is the room it
  // needs before the edge at 1024.
  const float h = gamefont->text_width(1, tooltip_lines[1]) / 2;
  EXPECT_FLOAT_EQ(tooltip_column(100), 140);
  EXPECT_FLOAT_EQ(tooltip_column(1000), 1024 - h);
  // Screen 18 measures only the first line.
  screen_state = SCREEN_CHARACTER;
  EXPECT_FLOAT_EQ(tooltip_column(1000), 1024 - gamefont->text_width(1, "Sword") / 2);
}

TEST_F(Kit, CentredTextIgnoresX) {
  ASSERT_NE(gamefont, nullptr);
  ui_scale_x = 1.25f;
  g2::gfx::set_client_size(1280, 768);
  const TextPlacement a = text_placement("Please wait...", true, 0, 300, 0.4f, true);
  const TextPlacement b = text_placement("Please wait...", true, 700, 300, 0.4f, true);
  EXPECT_FLOAT_EQ(a.x, b.x);
  // The width is cut to a whole number and then halved as an integer, so a width of 101 would
  // count as 50. The expected value has to round the same way.
  const int w = int(gamefont->text_width(1, "Please wait..."));
  EXPECT_FLOAT_EQ(a.x, 640 - 2 * 0.4f * 1.25f * float(w / 2));
  EXPECT_FLOAT_EQ(a.scale_x, 2 * 0.4f * 1.25f);
  EXPECT_FLOAT_EQ(a.y, 300);
  // TearDown restores the interface scale but not the client size, so the test puts that back
  // itself.
  g2::gfx::set_client_size(1024, 768);
}

TEST_F(Kit, LoadingIndicatorWraps) {
  ASSERT_TRUE(g2::window::create("loading"));
  screen_state = SCREEN_LOADING;
  next_screen = SCREEN_CUTSCENE;
  // Starting at 15 puts the next step on 16, the last value before the counter goes back to 0.
  loadstep_count = 15;
  do_loadstep();
  EXPECT_EQ(loadstep_count, 16);
  const int frames = loadingscene_frames;
  do_loadstep();  // the 17th step shows an empty indicator again
  EXPECT_EQ(loadstep_count, 0);
  // A step also draws one frame of the loading scene, including the step that wraps.
  EXPECT_EQ(loadingscene_frames, frames + 1);
  g2::window::destroy();
}

TEST_F(Kit, LoadHelpByWhatIsLoaded) {
  // The help text follows next_screen: the last line names game data for the cutscene, and
  // changing only next_screen to the game brings the joystick hint.
  next_screen = SCREEN_CUTSCENE;
  screen_state = SCREEN_MENU;
  set_loadhelp();
  EXPECT_EQ(loadhelp_lines[0], "Please wait...");
  EXPECT_EQ(loadhelp_lines[1], " ");
  EXPECT_EQ(loadhelp_lines[2], "Loading game data");
  next_screen = SCREEN_GAME;
  set_loadhelp();
  EXPECT_EQ(loadhelp_lines[1], "You can also use a joystick, then 2 axxis are recommended.");
  load_BasicText();
  EXPECT_EQ(label_esc_continue, "Press ESC to continue");
}

TEST_F(Kit, ScreenshotNames) {
  auto touch = [&](const std::string& n) { std::ofstream(app_dir + n) << "x"; };
  touch("Screen1.jpg");
  // The search takes the lowest free number, not the one after the highest: with only Screen1
  // present the answer is 0.
  EXPECT_EQ(next_free_name("Screen", ".jpg"), "Screen0.jpg");
  for (int i = 0; i < 5; ++i) touch("Screen" + std::to_string(i) + ".jpg");
  EXPECT_EQ(next_free_name("Screen", ".jpg"), "Screen5.jpg");
}

TEST_F(Kit, OneScreenshotPerPress) {
  keytable[2] = 48;
  g2::set_key_held(48, true);
  // The key stays down over five calls, yet only the first may save a file.
  for (int i = 0; i < 5; ++i) capture_keys();
  EXPECT_TRUE(file_exists(app_dir + "Screen0.jpg"));
  EXPECT_FALSE(file_exists(app_dir + "Screen1.jpg"));
  EXPECT_EQ(msg_line1, "Saved a screenshot: Screen0");
  EXPECT_FLOAT_EQ(msg_timer, 5.0f);
  g2::set_key_held(48, false);
  // This call must see the key up, or the next press would count as the old one still held.
  capture_keys();
  g2::set_key_held(48, true);
  capture_keys();
  EXPECT_TRUE(file_exists(app_dir + "Screen1.jpg"));
  g2::set_key_held(48, false);
}

TEST_F(Kit, VideoKeyTogglesAtMostOnceASecond) {
  // A small back buffer keeps the recorded frames small.
  g2::gfx::set_client_size(64, 48);
  clip_time = 5;
  toggle_video_recording();
  EXPECT_TRUE(g2::video::recording());
  EXPECT_EQ(msg_line1, "Began recording a video clip - Press \"V\" to end: Clip0");
  toggle_video_recording();  // within a second: still recording
  EXPECT_TRUE(g2::video::recording());
  g2::video::add_frame(g2::gfx::back_buffer(), 0.5);
  // Setting clip_time to 1 stands for a second having passed since the last toggle, so the key
  // works again.
  clip_time = 1;
  toggle_video_recording();
  EXPECT_FALSE(g2::video::recording());
  EXPECT_EQ(msg_line1, "Stopped recording");
  std::ifstream in(app_dir + "Clip0.avi", std::ios::binary);
  char head[12] = {};
  // An AVI file is a RIFF container: four bytes of tag, four of size, then the type at byte 8.
  in.read(head, 12);
  EXPECT_EQ(std::string(head, 4), "RIFF");
  EXPECT_EQ(std::string(head + 8, 4), "AVI ");
  // At 0.04 s a frame, half a second holds the frames from 0 to 0.48, which makes 13.
  EXPECT_EQ(g2::video::frames_written(), 13);  // 0.5 s at 25 a second, the first included
  g2::gfx::set_client_size(1024, 768);
}

}  // namespace
}  // namespace vdx::test
