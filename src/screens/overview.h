#pragma once
// The overview ring of the game screen: thirteen tiles on an ellipse, each leading to a scene.
#include <cstdint>

namespace vdx {

constexpr int32_t RING_ENTRIES = 13;

// The ring's vertical squash: flatter in a 16:9 window.
float ring_flat(int32_t client_width, int32_t client_height);
struct RingOffset {
  int32_t dx, dy;
};
// Entry k's offset from the ring's middle, in window pixels.
RingOffset ring_offset(int32_t k, float sx, float f);
// The top-left corner of entry k's tile in window pixels, for the current window.
struct RingCorner {
  float x, y;
};
RingCorner ring_corner(int32_t k);

// The screentexts index of entry k's label (the craft tile's follows the station).
int32_t ring_label(int32_t k);

// Draws the ring over the dimmed world; x and y are not used.
void render_overview(float x, float y);
// The pointer at window pixels (x, y) over the open ring: sets overview_choice and the tooltip.
void overview_mouse_move(int32_t x, int32_t y);
// A click on the open ring: the entry under the pointer, or nothing.
void overview_mouse_down();

}  // namespace vdx
