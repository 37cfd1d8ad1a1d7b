// Stand-in: the level effects and the liquids' drawing.
#include "world/effects.h"

namespace vdx {

void render_leveleffects(float, float) {}

}  // namespace vdx
