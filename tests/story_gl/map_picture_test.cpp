// The map's terrain picture is painted on the CPU and shown from a render target: it must be
// the picture the device draws from the same rectangles, pixel for pixel.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/gfx/render.h"
#include "shell/random.h"
#include "world/maprender.h"
#include "../support/gl_context.h"

namespace vdx::test {
namespace {

constexpr int32_t W = 96, H = 64;

// Overlapping runs of every alpha the map uses, at whole, half and odd fractions of a pixel,
// some reaching past the edges.
MapPicture fixture() {
  MapPicture pic;
  const uint32_t colours[] = {0xBB8877u, 0x888888u, 0x00AA00u, 0x0000FFu, 0xFFFFFFu, 0x333322u};
  const uint8_t alphas[] = {255, 200, 110, 50, 49, 1, 128};
  const float fractions[] = {0, 0.25f, 0.5f, 0.75f, 0.3f};
  const uint32_t seed = randseed;
  randseed = 4711;
  for (int i = 0; i < 400; ++i) {
    const float x = float(Random(W + 20) - 10) + fractions[Random(5)];
    const float y = float(Random(H + 6) - 3) + fractions[Random(5)];
    const float w = float(Random(30) + 2);
    const uint32_t c = uint32_t(alphas[Random(7)]) << 24 | colours[Random(6)];
    pic.rects.push_back({x, y, w, 2, c});
  }
  randseed = seed;
  return pic;
}

TEST(MapPicture, PaintedAsTheDeviceDrawsItAndShownUnchanged) {
  GlContext glc;
  REQUIRE_DISPLAY(glc, W, H);
  // The window as the device made it (a window of an earlier test may leave its size).
  const int32_t w = g2::gfx::client_width(), h = g2::gfx::client_height();
  const MapPicture pic = fixture();
  g2::Image painted;
  paint_map(pic, painted, w, h);

  // The device's picture: the rectangles one by one over black.
  g2::gfx::clear(true, 0xFF000000u, true, 1.0f);
  for (const MapRect& r : pic.rects) g2::primitives2d::draw_rect(r.x, r.y, r.w, r.h, r.color);
  const g2::Image drawn = g2::gfx::back_buffer();

  // The painted picture sent to a target and copied onto the window.
  g2::TextureMgr mgr;
  g2::Texture2D* rt = mgr.create_texture2d_rt("MapRT", w, h);
  ASSERT_TRUE(rt);
  rt->upload(painted);
  g2::gfx::clear(true, 0xFF00FF00u, true, 1.0f);
  g2::copy_render_target(rt);
  const g2::Image shown = g2::gfx::back_buffer();

  ASSERT_EQ(drawn.rgba.size(), painted.rgba.size());
  ASSERT_EQ(shown.rgba.size(), painted.rgba.size());
  int differ = 0, unshown = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      for (int k = 0; k < 3; ++k) {
        const size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4 + size_t(k);
        if (painted.rgba[i] != drawn.rgba[i] && differ++ < 5)
          ADD_FAILURE() << "pixel " << x << ", " << y << " channel " << k << ": painted "
                        << int(painted.rgba[i]) << ", drawn " << int(drawn.rgba[i]);
        if (painted.rgba[i] != shown.rgba[i] && unshown++ < 5)
          ADD_FAILURE() << "pixel " << x << ", " << y << " channel " << k << ": painted "
                        << int(painted.rgba[i]) << ", shown " << int(shown.rgba[i]);
      }
  EXPECT_EQ(differ, 0);
  EXPECT_EQ(unshown, 0);
  mgr.clear();
  glc.close();
}

}  // namespace
}  // namespace vdx::test
