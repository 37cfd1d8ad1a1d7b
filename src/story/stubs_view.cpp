/*
 * Holds the tutorial step, 0 at start-up, and draws nothing.
 */
#include "story/stubs_view.h"

namespace vdx {
int32_t tutorial_step = 0;
void render_tutorial() {}
}  // namespace vdx
