#pragma once
// The one choice of mesh and textures for a block value or an item id.
#include <cstdint>
#include <string>

#include "shell/asset_tables.h"

namespace vdx {

// The shared instance for value or item id v at cell (x, y), with its texture slots set; nullptr
// when the slot is empty or the id lies outside every table. Draw it before the next call.
G2MeshInst* get_mesh(int32_t v, int32_t x, int32_t y);

// Animation positions are kept in tenths of a frame; the loaded animations count whole frames.
inline constexpr float kAnimPosPerFrame = 10.0f;
inline void set_anim_pos(G2MeshInst* m, const std::string& anim, float pos) {
  if (m) m->frame_set(anim, pos / kAnimPosPerFrame);
}

}  // namespace vdx
