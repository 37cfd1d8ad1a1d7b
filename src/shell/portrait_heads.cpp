// Stand-in: the head portraits of the player and the NPCs.
#include "shell/portraits.h"

namespace vdx {

void render_2dPortrait(float, float, float, int32_t, bool, bool) {}

}  // namespace vdx
