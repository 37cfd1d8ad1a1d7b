#pragma once
// Creature looks: the faces, hair and clothes of the NPCs.
namespace vdx {

void init_npclooks();

}  // namespace vdx
