#pragma once
// Stamping blueprints into the world, the buildings' rectangles and the dungeon blocks.
#include <cstdint>
#include <string>

#include "world/level.h"

namespace vdx {

// A blueprint cell holds a block value 0..255; anything else (a hostile or broken file) is
// treated as empty.
constexpr bool valid_blueprint_cell(int32_t v) { return v >= 0 && v <= 255; }

// Stamps `blueprint` with its lower-left corner at (x, y); x < 1 and y < 1 choose a random
// place for the mode (0, 1 buried, 2 surface, 3, 4 sky, 5 the player's try). Returns in x, y the
// position the callers place the building's NPC from; an empty blueprint leaves them.
void add_building(int32_t& x, int32_t& y, int32_t mode, const std::string& sName);
// Registers {x, x + 200, y, y + 60} and builds its eight rooms.
void add_dungeon(int32_t& x, int32_t& y);
// Would a building with these bounds at (x, y) overlap or come within 5 cells of a registered
// rectangle's corner coordinates?
bool OverlapBuilding(int32_t x, int32_t y, int32_t a, int32_t b, int32_t c, int32_t d);
// Empties `blueprint` and copies the captured rectangle (capture_x1 .. capture_y2) into it,
// at most 50 x 50 cells from its lower-left corner.
void copy_building_region();
// Registers a rectangle unless the table is full; false when it was.
bool add_building_rect(int32_t x1, int32_t x2, int32_t y1, int32_t y2);
// Bounds of the non-empty cells of `blueprint` (49, 0, 49, 0 when none).
std::array<int32_t, 4> compute_blueprint_bounds();

}  // namespace vdx
