#pragma once
// The started game of screens_fixture.h in a real window of the SDL/GL backend, for the
// drawing tests: keys handed over as the system's queue hands them, and pictures taken with
// the game's own screenshot key and kept in the temporary folder for a look.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/events.h"
#include "engine/gfx/render.h"
#include "screens_fixture.h"

namespace vdx::test {

constexpr Key kShotKey{66, 48};  // the screenshot key

class RealGame : public InGame {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: drawing test skipped";
    g2::gfx::shutdown();  // the device objects of a window an earlier test closed
    real_window = true;
    InGame::SetUp();
  }
  void hold(Key k, double seconds) {
    g2::dispatch({.kind = g2::InputEvent::KeyDown, .scan = k.scan, .vk = k.vk});
    game->run(seconds);
    g2::dispatch({.kind = g2::InputEvent::KeyUp, .scan = k.scan, .vk = k.vk});
  }
  // After `settle` seconds, the screenshot key; the picture is kept as `name`. Its size in
  // bytes (a black or empty picture of 1024 x 768 packs into a few kilobytes), 0 for none.
  uintmax_t shoot(const std::string& name, double settle = 0) {
    namespace fs = std::filesystem;
    game->run(settle);
    for (const auto& e : fs::directory_iterator(game->dir.path()))
      if (e.path().filename().string().rfind("Screen", 0) == 0) fs::remove(e.path());
    hold(kShotKey, 0.02);
    game->run(0.05);
    EXPECT_TRUE(exists("Screen0.jpg")) << name;
    if (!exists("Screen0.jpg")) return 0;
    const fs::path keep = fs::temp_directory_path() / name;
    fs::copy_file(file("Screen0.jpg"), keep, fs::copy_options::overwrite_existing);
    return fs::file_size(keep);
  }
};

}  // namespace vdx::test
