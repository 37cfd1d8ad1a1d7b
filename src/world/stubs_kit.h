#pragma once
// Stand-in for the world's indicator bar until the billboards module lands.
#include <cstdint>

namespace vdx {

// A ring of `segments` pieces, `value` of them lit, in `color`, into the current picture.
void draw_indicatorbar(int32_t segments, int32_t value, uint32_t color);

}  // namespace vdx

namespace vdx {

// Every engine light off (with `all` also the ones the level keeps).
void clear_lights(bool all);

}  // namespace vdx
