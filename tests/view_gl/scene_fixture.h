#pragma once
// The view's drawing tests: a window of the real backend with the game's own assets loaded,
// and the game's view of the generated world made ready for one frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/gfx/image.h"
#include "support/gl_context.h"

namespace vdx::test {

class GlScene : public ::testing::Test {
 protected:
  static constexpr int kW = 1024, kH = 768;

  void SetUp() override;
  void TearDown() override;

  // The generated world of this program with every module that draws it back at its start,
  // a new character and no actors; the game screen at noon, at zoom 4, in the window's size.
  static void world_at_noon();

  // Pixels that differ from the colour bg.
  static int64_t drawn(const g2::Image& img, uint32_t bg);
  // Kept in the temporary folder for a look.
  static void save(const g2::Image& img, const std::string& name);

  GlContext gl_;
};

}  // namespace vdx::test
