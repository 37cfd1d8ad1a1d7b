#pragma once
// Stand-in for the world's indicator bar until the billboards module lands.
#include <cstdint>

#include "world/lights.h"
#include "world/meshes.h"

namespace vdx {

// A ring of `segments` pieces, `value` of them lit, in `color`, into the current picture.
void draw_indicatorbar(int32_t segments, int32_t value, uint32_t color);

}  // namespace vdx
