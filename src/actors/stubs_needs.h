#pragma once
// Stand-ins for what the player's tools and needs ask of modules still to come: the free-area
// test of placing, and the kind of the NPC next to the player that the talk code keeps.
#include <cstdint>

namespace vdx {

// Whether the item may be put into the cell of (x, y). The ground test of standing objects is
// the real one; in place of the mesh boxes a magma neighbour in the cell's columns (the door
// only its own) and the two rows above makes the area taken.
bool check_areafree(int32_t value, float x, float y, float z);

// Kind of the NPC beside the player, 0 none (the talk code's; cleared by every player update).
extern int32_t talk_npc;

}  // namespace vdx
