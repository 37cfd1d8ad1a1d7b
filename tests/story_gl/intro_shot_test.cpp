// The generated intro drawn by the real backend at three moments: the sky and the meshes from
// afar, the lit fire bowl near, the captions and the logo. Saved for a look and checked for
// drawn pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend.h"
#include "engine/gfx/image.h"
#include "engine/gfx/render.h"
#include "shell/frameloop.h"
#include "story/cutscenes/player.h"
#include "support/harness.h"

namespace vdx::test {
namespace {

namespace fs = std::filesystem;

// Pixels brighter than a dim star field.
int64_t lit(const g2::Image& img) {
  int64_t n = 0;
  for (size_t i = 0; i + 3 < img.rgba.size(); i += 4)
    if (img.rgba[i] + img.rgba[i + 1] + img.rgba[i + 2] > 90) ++n;
  return n;
}

TEST(IntroShots, SkyMeshesFireAndCaptionsAreDrawn) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no DISPLAY: drawing test skipped";
  Game g("XScene=1\n");
  g2::set_backend(g2::Backend::SdlGl);
  g.start();
  ASSERT_EQ(screen_state, 0);
  struct Moment {
    double at;
    const char* name;
    int64_t min_lit;
  } moments[] = {{2.0, "sky", 200}, {5.8, "fire", 2000}, {7.6, "caption", 4000}};
  double now = 0;
  for (const Moment& m : moments) {
    g.run(m.at - now);
    now = m.at;
    ASSERT_EQ(screen_state, 0) << m.name;
    const g2::Image img = g2::gfx::back_buffer();
    const fs::path shot = fs::temp_directory_path() / (std::string("vdx_intro_") + m.name + ".png");
    ASSERT_TRUE(g2::save_png(shot.string(), img));
    EXPECT_GT(lit(img), m.min_lit) << m.name;
  }
}

}  // namespace
}  // namespace vdx::test
