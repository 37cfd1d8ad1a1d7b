#pragma once
// The free-area test of placing, and the mesh boxes it shares with the contact tests.
#include <cstdint>

#include "engine/gfx/math.h"
#include "shell/asset_tables.h"

namespace vdx {

class MSSprite;

// Whether `value` (a block value or item id; 106 a creature) may be put into the cell of (x, y).
bool check_areafree(int32_t value, float x, float y, float z);

// The axis-aligned box around a mesh's posed box under a world matrix.
struct AxisBox {
  g2::Vec3 lo, hi;
};
AxisBox mesh_box(G2MeshInst& m, const g2::Mat4& world);
// Overlapping or touching on all three axes.
bool boxes_touch(const AxisBox& a, const AxisBox& b);
// Two actors' meshes, scaled and placed (b at a's depth in game), touch. False when either
// has no mesh or they lie more than 2.5 apart on an axis.
bool sprites_touch(const MSSprite& a, const MSSprite& b);

}  // namespace vdx
