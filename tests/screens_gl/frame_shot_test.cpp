// A paused game frame drawn by the real backend: the world, the HUD and the pause box, saved
// by the game's own screenshot key for a look and checked by its size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend.h"
#include "engine/events.h"
#include "engine/gfx/image.h"
#include "screens/ui_state.h"
#include "../screens/screens_fixture.h"

namespace vdx::test {
namespace {

namespace fs = std::filesystem;

class RealInGame : public InGame {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: drawing test skipped";
    real_window = true;
    InGame::SetUp();
  }
  // The real window's queue is the system's: presses are handed over as it would hand them.
  void hold(Key k, double seconds) {
    g2::dispatch({.kind = g2::InputEvent::KeyDown, .scan = k.scan, .vk = k.vk});
    game->run(seconds);
    g2::dispatch({.kind = g2::InputEvent::KeyUp, .scan = k.scan, .vk = k.vk});
  }
};

TEST_F(RealInGame, APausedFrameShowsTheWorldAndThePauseBox) {
  ASSERT_EQ(g2::backend(), g2::Backend::SdlGl);
  playerdata.clock = 12.0f;
  game->run(1.1);  // the quit key waits a second into the scene
  hold(kEscKey, 0.02);
  ASSERT_TRUE(paused);
  game->run(0.05);
  hold({66, 48}, 0.02);  // the screenshot key
  ASSERT_TRUE(exists("Screen0.jpg"));
  const fs::path shot = fs::temp_directory_path() / "vdx_frame_paused.jpg";
  fs::copy_file(file("Screen0.jpg"), shot, fs::copy_options::overwrite_existing);
  // A black or empty picture of 1024 x 768 packs into a few kilobytes.
  EXPECT_GT(fs::file_size(shot), 20000u);
  EXPECT_EQ(errorlog(), "");
}

}  // namespace
}  // namespace vdx::test
