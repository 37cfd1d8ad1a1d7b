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

#include "engine/gfx/mesh.h"

namespace vdx {

// The mesh an item id or block value is drawn with (nullptr until the block and item meshes
// land).
g2::MeshInst* get_mesh(int32_t id);

}  // namespace vdx
