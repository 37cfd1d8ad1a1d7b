// The side screens drawn by the real backend over the world: extras, credits, help, options,
// both high-score lists and the controls. Saved for a look and checked for drawn pixels. A
// program of its own: an earlier test's window in the same process leaves the frames black.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "actors/player.h"
#include "engine/backend.h"
#include "engine/gfx/image.h"
#include "engine/gfx/render.h"
#include "screens/side_screens.h"
#include "shell/frameloop.h"
#include "story/codex.h"
#include "story/scores/local.h"
#include "world/level.h"
#include "../screens/screens_fixture.h"

namespace vdx::test {
namespace {

namespace fs = std::filesystem;

// Pixels clearly brighter than the dark sky behind.
int64_t lit(const g2::Image& img) {
  int64_t n = 0;
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
    if (img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2] > 450) ++n;
  return n;
}

class SideScreenShots : public InGame {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: drawing test skipped";
    real_window = true;
    InGame::SetUp();
  }
};

TEST_F(SideScreenShots, EachScreenIsDrawn) {
  ASSERT_EQ(g2::backend(), g2::Backend::SdlGl);
  for (size_t r = 0; r < 4; ++r) {
    local_scores[r].name = "Player " + std::to_string(r + 1);
    local_scores[r].score = static_cast<int32_t>(4000 - 900 * r);
    local_scores[r].rank = "Miner";
    local_scores[r].level = static_cast<uint8_t>(5 + r);
  }
  for (size_t r = 0; r < 20; ++r) {
    online_scores[r].name = "Online " + std::to_string(r + 1);
    online_scores[r].score = static_cast<int32_t>(90000 - 1000 * r);
    online_scores[r].rank = "Warrior Master";
  }
  const struct {
    int screen;
    void (*open)();
    const char* name;
  } screens[] = {{4, start_extras, "extras"},    {5, start_credits, "credits"},
                 {6, start_help, "help"},        {7, start_options, "options"},
                 {11, start_high, "high"},       {12, start_onlinehigh, "highonline"},
                 {28, start_Controls, "controls"}};
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    view_x = player->x;
    view_y = player->y;
    s.open();
    screen_state = static_cast<uint8_t>(s.screen);
    if (s.screen == 12) list_page = 0;
    game->run(1.5, 0.02);  // the fade and the buttons' slide
    ASSERT_EQ(screen_state, s.screen);
    const g2::Image img = g2::gfx::back_buffer();
    const fs::path shot = fs::temp_directory_path() / (std::string("vdx_side_") + s.name + ".png");
    ASSERT_TRUE(g2::save_png(shot.string(), img));
    EXPECT_GT(lit(img), 3000) << "texts and buttons are drawn";
  }
  EXPECT_EQ(errorlog(), "");
}

}  // namespace
}  // namespace vdx::test
