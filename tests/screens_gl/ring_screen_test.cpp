// The overview ring drawn by the real backend over a plain frame, in a 4:3 and a 16:9 window;
// saved to /tmp/ring_*.png for a look and checked by its pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/harness.h"
#include "character/crafting.h"
#include "engine/gfx/image.h"
#include "engine/gfx/render.h"
#include "screens/overview.h"
#include "screens/selection.h"
#include "shell/overlays.h"
#include "shell/asset_names.h"
#include "shell/asset_tables.h"
#include "shell/buttons.h"
#include "shell/kit2d.h"
#include "support/gl_assets.h"
#include "support/gl_context.h"
#include "world/gameview.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "actors/monsters.h"
#include "character/inventory.h"

namespace vdx {
namespace {

using test::find_asset;
using test::pixel;

// Draws the overview ring into a real window, once for each size in the list at the end, and
// judges it by pixels read back. The set-up opens the window, sets the global UI scale from its
// size and fills the global pictures, font and captions. The test then opens the ring, renders it
// over a plain colour and samples points taken from ring_corner. Those globals outlive a test, so
// the tear-down empties the pictures and the font before the window closes.
class RingScreen : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  void SetUp() override {
    g2::gfx::shutdown();
    const auto [w, h] = GetParam();
    if (!gl_.open(w, h)) GTEST_SKIP() << "no display";
    g2::gfx::reset_state();
    reset_asset_tables();
    // The layout is measured on 1024 by 768, so a 1920 by 1080 window gives 1.875 across and
    // 1.40625 down.
    ui_scale_x = float(w) / 1024, ui_scale_y = float(h) / 768;
    texs_ = std::make_unique<g2::TextureMgr>();
    const AssetNames& a = asset_names();
    for (int i = 75; i <= 86; ++i) load(a, i);
    load(a, 23);
    load(a, 32);
    fonts_ = std::make_unique<g2::FontMgr>();
    gamefont = fonts_->shared_font("Latin", 40);
    reset_kit2d();
    vdx::test::reset_screen_state();
    const char* labels[] = {"Action", "Inventory", "Skills", "Craft", "Map", "Equipment",
                            "Awards", "Quests", "Save all"};
    for (int i = 0; i < 9; ++i) screentexts[size_t(75 + i)] = labels[i];
    screentexts[106] = "Save", screentexts[90] = "History", screentexts[91] = "Help";
    screentexts[157] = "Respawn";
    station = 0;
  }
  void TearDown() override {
    // googletest runs the tear-down even after a skipped set-up; with no window open there is
    // nothing to release.
    if (!gl_.ok) return;
    for (auto& t : gui_textures) t = nullptr;
    gamefont = nullptr;
    fonts_.reset();
    texs_.reset();
    gl_.close();
  }
  void load(const AssetNames& a, int i) {
    const std::string& name = a.gui_textures[size_t(i)].name;
    const std::string p = name.empty() ? std::string() : find_asset(name);
    // A picture that is not found leaves its slot alone; the first loop of the test reports it.
    if (!p.empty()) gui_textures[size_t(i)] = texs_->create_texture2d_from_file(name, p);
  }

  GlContext gl_;
  std::unique_ptr<g2::TextureMgr> texs_;
  std::unique_ptr<g2::FontMgr> fonts_;
};

TEST_P(RingScreen, TilesOnTheEllipseWithTheHoveredOneLit) {
  for (int i : {23, 32, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86})
    ASSERT_NE(gui_textures[size_t(i)], nullptr) << "ring picture " << i << " reads";
  const auto [w, h] = GetParam();
  overview = true;
  overview_choice = 1;
  g2::gfx::clear(true, 0xFF203040u);
  render_overview(0, 0);
  g2::gfx::flush();
  g2::Image im = g2::gfx::back_buffer();
  ASSERT_EQ(im.width, w);
  g2::save_png("/tmp/ring_" + std::to_string(w) + "x" + std::to_string(h) + ".png", im);
  const uint32_t bg = pixel(im, w / 2, h / 2);
  EXPECT_EQ(bg, 0x203040u) << "the middle stays free";
  auto centre = [&](int k) {
    const RingCorner c = ring_corner(k);
    // The corner is already in window pixels, so only the step of 45 into the tile is scaled: at
    // 1920 by 1080 about 84 right and 63 down.
    return pixel(im, int(c.x + 45 * ui_scale_x), int(c.y + 45 * ui_scale_y));
  };
  auto brightness = [](uint32_t c) { return (c >> 16 & 255) + (c >> 8 & 255) + (c & 255); };
  for (int k : {0, 2, 4, 6, 8, 10, 12}) {
    SCOPED_TRACE(k);
    EXPECT_NE(centre(k), bg) << "a tile is drawn";
  }
  // Compares channel sums, 0 to 765, of tile 1, the chosen one, and tile 2.
  EXPECT_GT(brightness(centre(1)), brightness(centre(2))) << "the hovered tile is brighter";
}

INSTANTIATE_TEST_SUITE_P(Windows, RingScreen,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1920, 1080}));

}  // namespace
}  // namespace vdx
