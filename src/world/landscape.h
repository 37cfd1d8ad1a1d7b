#pragma once
// The landscape zone table and the level point list.
#include <array>
#include <cstdint>

namespace vdx {

// The zone type of each entry of landscape_starts.
inline constexpr std::array<int32_t, 8> landscape_zone_types = {2, 1, 3, 3, 4, 5, 6, 7};

void clear_landscapes();
// Picks a free start column for a zone of the type, at least 500 from every other zone and
// clear of the start area; 0 after 100000 rejected tries.
int32_t add_landscape(int32_t type);
int32_t get_landscape(int32_t x);  // zone type 0..7 of a column
int32_t take_landscape(int32_t type);
// Stores a place of interest; a full list takes no more.
void add_level_point(int32_t x, int32_t y);

}  // namespace vdx
