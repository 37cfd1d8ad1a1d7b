#pragma once
// Consumables and pick-ups applied to the character at once.
#include <cstdint>

namespace vdx {

// Applies item `typ`; `anz` is the amount of skulls and coins (1 when below 1). True when the
// item was used up (the caller then takes the piece away).
bool use_item(int32_t typ, int32_t anz);

}  // namespace vdx
