// Stand-in: the character preview's drawing.
#include "character/preview.h"

namespace vdx {

float preview_timer = 0;

void render_CustomPlayer(float, float, float, float, float) {}

void reset_preview() { preview_timer = 0; }

}  // namespace vdx
