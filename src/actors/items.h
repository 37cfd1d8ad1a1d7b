#pragma once
// Dropped items: loot, knocked-out blocks, what finds no room in the inventory and the player's
// own drops, lying, thrown, falling and drifting to the player until he picks them up.
#include <cstdint>
#include <vector>

#include "actors/sprite.h"

namespace vdx {

// A dropped item of `amount` pieces of `typ` at (nx, ny) moving `newricht`; `typ` 0 with a
// negative amount rolls random loot.
void add_item(float nx, float ny, int32_t typ, int32_t amount, TRicht newricht);

// The items of the actor group, in the order they were dropped.
std::vector<MeshItem*> group_items();

void reset_items();

}  // namespace vdx
