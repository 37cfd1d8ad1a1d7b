#pragma once
// The last phase of world generation: the tutorial and the start shrine, dungeons, buried
// rooms, shops and inns with their NPCs, arenas with their bosses, shrines, sky rooms,
// islands, temples and a pyramid, then stair blocks at one-row steps of the surface.
namespace vdx {

void gen_phase_buildings();
// The stair pass alone (part of gen_phase_buildings).
void gen_stairs();

}  // namespace vdx
