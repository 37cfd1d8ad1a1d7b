#pragma once
// The free-area test of placing.
#include <cstdint>

namespace vdx {

// Whether the item may be put into the cell of (x, y).
bool check_areafree(int32_t value, float x, float y, float z);

}  // namespace vdx
