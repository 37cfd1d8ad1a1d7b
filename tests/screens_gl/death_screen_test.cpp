// The game-over screen, the forced-death confirmation and the overview ring drawn by the real
// backend in a started game; saved to /tmp/vdx_gameover.png, /tmp/vdx_confirm.png and
// /tmp/vdx_ring_game.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "../screens/screens_fixture.h"
#include "engine/events.h"
#include "engine/gfx/image.h"
#include "engine/gfx/render.h"
#include "screens/death.h"
#include "screens/game_start.h"
#include "screens/hints.h"
#include "character/crafting.h"
#include "screens/overview.h"
#include "shell/overlays.h"
#include "shell/buttons.h"
#include "shell/kit2d.h"
#include "support/gl_assets.h"

namespace vdx::test {
namespace {

class DeathScreens : public InGame {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: drawing test skipped";
    real_window = true;
    InGame::SetUp();
    start_game(false);
    enable_screenhints(false);
    show_hints = false;
    tutorial = false;
    playerdata.clock = 12.0f;
    game->run(2.0);  // past the fade-in
  }
  // The mean of red, green and blue over the lower left, where the ground shows beside the
  // confirmation's buttons.
  static double brightness(const g2::Image& im) {
    double sum = 0;
    int n = 0;
    for (int y = im.height / 2; y < im.height; y += 4)
      for (int x = 0; x < 400; x += 4, ++n) {
        const uint32_t c = pixel(im, x, y);
        sum += (c >> 16 & 255) + (c >> 8 & 255) + (c & 255);
      }
    return sum / (3.0 * n);
  }
  // The real window's queue is the system's: presses are handed over as it would hand them.
  void hold(Key k, double seconds) {
    g2::dispatch({.kind = g2::InputEvent::KeyDown, .scan = k.scan, .vk = k.vk});
    game->run(seconds);
    g2::dispatch({.kind = g2::InputEvent::KeyUp, .scan = k.scan, .vk = k.vk});
  }
  // Frames until the renderer has presented two more.
  void two_frames() {
    const uint64_t r = game->renders();
    while (game->renders() < r + 2) game->tick(0.01);
  }
};

// The dying player tumbles down through the ground with the camera on him: the frame goes
// on drawing the world and the HUD.
TEST_F(DeathScreens, TheGameOverScreenKeepsDrawingTheWorld) {
  player->nenergy = 0;
  player->status = TStatus::sterben;
  set_playeranim(true);
  for (double t = 0; t < 3.5 && screen_state != SCREEN_GAME_OVER; t += 0.02) game->tick(0.02);
  ASSERT_EQ(screen_state, SCREEN_GAME_OVER) << "the dying animation ran out";
  // Past the transition and its fade-in, short of the respawn.
  while (player && player->ndietime < 3.5f) game->tick(0.02);
  two_frames();
  const g2::Image im = g2::gfx::back_buffer();
  g2::save_png("/tmp/vdx_gameover.png", im);
  EXPECT_EQ(screen_state, SCREEN_GAME_OVER);
  int lit = 0;
  for (int y = 100; y < im.height; y += 4)
    for (int x = 0; x < im.width; x += 4) lit += (pixel(im, x, y) & 0xF0F0F0) != 0;
  EXPECT_GT(lit, 500) << "the world under the player is drawn";
  int hud = 0;  // the action bar's frames
  for (int x = 470; x < 1004; ++x) hud += (pixel(im, x, 17) >> 16 & 255) > 100;
  EXPECT_GT(hud, 20) << "the HUD is drawn";
  EXPECT_EQ(errorlog(), "");
}

TEST_F(DeathScreens, TheConfirmationTextsAndButtonsOverTheDimmedWorld) {
  two_frames();
  const double plain = brightness(g2::gfx::back_buffer());
  start_Confirm();
  screen_state = SCREEN_CONFIRM;
  game->run(2.0);  // the fade-in and the buttons' slide
  probe::placed.clear();
  probe::record_texts = true;
  two_frames();
  probe::record_texts = false;
  const g2::Image im = g2::gfx::back_buffer();
  g2::save_png("/tmp/vdx_confirm.png", im);
  EXPECT_LT(brightness(im), 0.8 * plain) << "the world is dimmed";
  int lines = 0;
  for (const auto& t : probe::placed) {
    for (int i = 0; i <= 5; ++i)
      if (t.text == screentexts[size_t(i)]) ++lines;
    EXPECT_GE(t.x, 0.0f) << t.text;
    EXPECT_LE(t.x + t.w, 1024.0f) << t.text;
    EXPECT_LE(t.y + t.h, 768.0f) << t.text;
  }
  EXPECT_GE(lines, 6) << "the title and the five lines";
  ASSERT_EQ(button_count, 2);
  EXPECT_EQ(buttons[0].stext, screentexts[6]);
  EXPECT_EQ(buttons[1].stext, screentexts[7]);
  EXPECT_EQ(errorlog(), "");
}

// Space opens the ring; with no station near, the hovered craft tile shows the workbench lit.
TEST_F(DeathScreens, TheRingInTheGameShowsTheWorkbenchOnTheCraftTile) {
  game->run(1.0);
  hold(kSpaceKey, 0.02);
  ASSERT_TRUE(overview);
  ASSERT_LE(station, 0);
  overview_choice = 3;  // hovered: the mesh is lit
  game->run(0.5);
  two_frames();
  const g2::Image im = g2::gfx::back_buffer();
  g2::save_png("/tmp/vdx_ring_game.png", im);
  const auto colours = [&](int k) {
    const RingCorner c = ring_corner(k);
    std::set<uint32_t> seen;
    for (int y = int(c.y) + 25; y < int(c.y) + 75; ++y)
      for (int x = int(c.x) + 20; x < int(c.x) + 70; ++x) seen.insert(pixel(im, x, y));
    return seen.size();
  };
  EXPECT_GT(colours(3), 40u) << "a lit or shaded mesh, not a flat tile";
  EXPECT_EQ(errorlog(), "");
}

}  // namespace
}  // namespace vdx::test
