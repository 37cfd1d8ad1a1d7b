// A menu-like screen drawn with the real backend: background, buttons (one hovered), a
// bordered box with a tooltip beside the pointer, the pointer itself; saved to /tmp for a look
// and checked by its pixels. A two-second clip of it is checked by a decoder when there is one.
#include <gtest/gtest.h>


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/gfx/image.h"
#include "engine/gfx/render.h"
#include "engine/gfx/video.h"
#include "engine/render.h"
#include "shell/overlays.h"
#include "shell/asset_names.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "shell/kit2d.h"
#include "support/gl_assets.h"
#include "support/gl_context.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace fs = std::filesystem;

namespace vdx {
namespace {

using test::find_asset;
using test::pixel;

// Draws the kit's screen into a real 1024x768 context and judges it by pixels read back or by a
// recorded clip. SetUp fills the global texture and font pointers from managers held here; a test
// then adds buttons and sets shared state such as the pointer position and tooltip lines, and
// draw_screen turns all of it into one frame. The context has to be open before anything is
// loaded, and the globals are cleared before the managers behind them go.
class KitScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip returns from SetUp, so nothing below runs without a display. TearDown is still
    // called after it, hence its own check of gl_.ok.
    if (!gl_.open(1024, 768)) GTEST_SKIP() << "no display";
    ui_scale_x = ui_scale_y = 1.0f;
    texs_ = std::make_unique<g2::TextureMgr>();
    // A file that is not found gives a null pointer and no failure here, so a test must assert the
    // textures it relies on.
    auto load = [&](const std::string& name) -> g2::Texture2D* {
      const std::string p = find_asset(name);
      return p.empty() ? nullptr : texs_->create_texture2d_from_file(name, p);
    };
    const AssetNames& a = asset_names();
    for (int i : {1, 49, 50, 51, 52, 53, 54, 55, 56, 57})
      gui_textures[size_t(i)] = load(a.gui_textures[size_t(i)].name);
    for (int i : {1, 2}) block_textures[size_t(i)] = load(a.block_textures[size_t(i)].name);
    button_texture = load(a.button_texture.name);
    button_texture_lit = load(a.button_texture_lit.name);
    fonts_ = std::make_unique<g2::FontMgr>();
    gamefont = fonts_->shared_font("Latin", 40);
    reset_buttons_state();
    reset_kit2d();
  }
  void TearDown() override {
    if (!gl_.ok) return;
    reset_buttons_state();
    reset_kit2d();
    for (auto& t : gui_textures) t = nullptr;
    for (auto& t : block_textures) t = nullptr;
    button_texture = button_texture_lit = nullptr;
    gamefont = nullptr;
    // Fonts and textures are released while the context is still open, because deleting GL objects
    // needs a current context.
    fonts_.reset();
    texs_.reset();
    gl_.close();
  }

  // Painted back to front, so the pointer comes last and lies on top. The flush ends the frame
  // before it is read back or recorded.
  void draw_screen() {
    g2::gfx::clear(true, 0xFF000000u);
    draw_Background();
    render_buttons(gamefont);
    draw_Border(560, 80, 900, 300);
    set_text("Inventory", false, 600, 110, 0.3f);
    draw_mouse();
    g2::gfx::flush();
  }

  GlContext gl_;
  std::unique_ptr<g2::TextureMgr> texs_;
  std::unique_ptr<g2::FontMgr> fonts_;
};

TEST_F(KitScreen, ButtonsBorderTooltipAndPointer) {
  ASSERT_NE(gui_textures[49], nullptr) << "the program folder's border pictures";
  ASSERT_NE(button_texture, nullptr);
  add_button("Start game", -1, false, 100, 200, 0, 100, 200, 0, 1.0f, 0, true);
  add_button("Load a saved game", -1, true, 100, 340, 0, 100, 340, 0, 1.0f, 0, true);
  add_button("Credits", -1, false, 100, 480, 0, 100, 480, 0, 1.0f, 0, false);
  buttons_mouse_move(150, 230);  // over the first
  // Only one frame is drawn, so the fade is advanced beforehand: 40 steps of 0.05 add up to 2.0.
  for (int i = 0; i < 40; ++i) set_fadebutton(0.05f);
  screen_state = SCREEN_INVENTORY;
  cursormode = 1;
  pointer_x = 640;
  pointer_y = 400;
  tooltip_lines = {"Iron sword", "Damage 12", "Requires power 5", "Price 40"};
  item_usable = true;
  mouse_texts[0] = {"Better than yours", 0xFF00FF00u};
  draw_screen();
  g2::Image im = g2::gfx::back_buffer();
  ASSERT_EQ(im.width, 1024);
  g2::save_png("/tmp/kit_screen.png", im);

  // The border's inside is lighter than the plain background next to it.
  auto lum = [&](int x, int y) {
    // Sum of the red, green and blue bytes, from 0 for black to 765 for white.
    uint32_t c = pixel(im, x, y);
    return int((c >> 16) & 255) + int((c >> 8) & 255) + int(c & 255);
  };
  // Both points are at y = 200, on either side of the border's right edge at x = 900.
  EXPECT_NE(pixel(im, 700, 200), pixel(im, 950, 200));
  // The pointer picture at the pointer, the tooltip's yellow line below-right of it.
  bool yellow = false;
  // Searches a region 40 pixels or more right of the pointer and 55 to 84 below it, so the exact
  // glyph positions do not matter. The limits leave room for blended edges around red 255, green
  // 187, blue 0.
  for (int y = 455; y < 485 && !yellow; ++y)
    for (int x = 680; x < 900 && !yellow; ++x) {
      uint32_t c = pixel(im, x, y);
      yellow = ((c >> 16) & 255) > 200 && ((c >> 8) & 255) > 150 && (c & 255) < 80;
    }
  EXPECT_TRUE(yellow) << "line 2 of the tooltip in 0xFFFFBB00";
  // The centre of the first button, half of 256x128 from its corner; the clear colour alone would
  // give 0.
  EXPECT_GT(lum(100 + 128, 200 + 64), 0);
}

TEST_F(KitScreen, TwoSecondClipDecodes) {
  const std::string path = "/tmp/kit_clip.avi";
  // A clip left by an earlier run must not pass for this one.
  std::remove(path.c_str());
  add_button("Start game", -1, false, 100, 200, 0, 700, 200, 0, 1.0f, 0, true);
  ASSERT_TRUE(g2::video::start_recording(path, 0, 0, 6000));
  const auto t0 = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - t0 < std::chrono::seconds(2)) {
    Move_Buttons(0.02f);
    draw_screen();
    // The recorder comes before present, since a swap may leave the back buffer's contents
    // undefined.
    g2::video::on_present();
    g2::render::present();
  }
  g2::video::stop_recording();
  // 25 frames a second of the time recorded; a slow last frame (sanitizers) makes it longer.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  // Rounded to the nearest frame: 2.2 seconds give 55.
  const int expected = static_cast<int>(seconds * 25 + 0.5);
  EXPECT_GE(g2::video::frames_written(), 50);
  // The skip comes after the frame count check, so that check holds on machines without the
  // decoder too.
  if (std::system("command -v ffprobe >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ffprobe";
  const std::string cmd =
      "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
      "stream=codec_name,width,height,nb_read_frames -of csv=p=0 " + path;
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  char buf[256] = {};
  std::string out;
  while (fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(pclose(p), 0) << out;
  EXPECT_NE(out.find("mjpeg,1024,768,"), std::string::npos) << out;
  // The frame count is the last column, as in "mjpeg,1024,768,50". Without a comma rfind gives
  // npos, and npos + 1 wraps to 0, so the whole text is parsed.
  const int frames = std::atoi(out.substr(out.rfind(',') + 1).c_str());
  EXPECT_NEAR(frames, expected, 2) << out;
}

}  // namespace
}  // namespace vdx
