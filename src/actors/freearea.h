#pragma once
// The free-area test of placing; its boxes are the contact tests' (actors/combat.h).
#include <cstdint>

#include "engine/gfx/math.h"
#include "shell/asset_tables.h"

namespace vdx {

// Whether `value` (a block value or item id; 106 a creature) may be put into the cell of (x, y).
bool check_areafree(int32_t value, float x, float y, float z);

}  // namespace vdx
