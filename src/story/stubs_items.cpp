/*
 * Defines the history counters, one row per day, all zero at start-up.
 */
#include "story/stubs_items.h"

namespace vdx {

std::array<std::array<int32_t, history_counters>, history_days> dayhistory{};

}  // namespace vdx
