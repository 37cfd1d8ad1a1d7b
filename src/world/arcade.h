#pragma once
// Arcade worlds: the dungeon generator and its rooms.
#include <array>
#include <cstdint>

namespace vdx {

// Generation parameters the menu resets; [2] and [3] are cleared before each background world.
extern std::array<int32_t, 8> level_params;

void init_levelArcade();
// One room of a dungeon block with its lower-left corner at (x, y).
void init_Room(int32_t x, int32_t y, int32_t width, int32_t height, int32_t ntyp);

void reset_arcade();

namespace probe {
extern int32_t init_room_calls;
}

}  // namespace vdx
