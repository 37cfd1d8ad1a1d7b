#pragma once
// Gravity of the block layer, one cell at a time (the level walk calls it for visible cells).
#include <cstdint>

namespace vdx {

void calc_levelcell(int32_t x, int32_t y);

}  // namespace vdx
