#pragma once
// Stand-in for what the player's tools ask of a module still to come: the free-area test of
// placing.
#include <cstdint>

namespace vdx {

// Whether the item may be put into the cell of (x, y). The ground test of standing objects is
// the real one; in place of the mesh boxes a magma neighbour in the cell's columns (the door
// only its own) and the two rows above makes the area taken.
bool check_areafree(int32_t value, float x, float y, float z);

}  // namespace vdx
