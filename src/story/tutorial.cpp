// Stand-in: the tutorial's step machine and drawing.
#include "story/tutorial.h"

namespace vdx {

int32_t tutorial_step = 0;
bool tutorial_far = false;
float tutorial_hint_timer = 0;

void render_tutorial() {}

void reset_tutorial() {
  tutorial_step = 0;
  tutorial_far = false;
  tutorial_hint_timer = 0;
}

}  // namespace vdx
