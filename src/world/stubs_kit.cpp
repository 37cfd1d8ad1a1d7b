/*
 * Accepts an indicator bar's arguments and draws nothing.
 */
#include "world/stubs_kit.h"

namespace vdx {

void draw_indicatorbar(int32_t, int32_t, uint32_t) {}

}  // namespace vdx
