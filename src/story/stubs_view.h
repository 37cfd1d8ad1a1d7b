#pragma once
// Stand-ins for the tutorial's state and drawing that the world frame uses.
#include <cstdint>

namespace vdx {
extern int32_t tutorial_step;
void render_tutorial();
}  // namespace vdx
