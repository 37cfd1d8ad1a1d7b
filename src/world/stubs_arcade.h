#pragma once
// Stand-in for the arcade world until the dungeon generator lands: one closed room around the
// arcade start point, so a game can start and a player can stand.
#include <array>
#include <cstdint>

namespace vdx {

// Generation parameters the menu resets; [2] and [3] are cleared before each background world.
extern std::array<int32_t, 8> level_params;

void init_levelArcade();

void reset_world_stubs_arcade();

}  // namespace vdx
