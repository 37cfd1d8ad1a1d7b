/*
 * Holds the two interface scale factors, both starting at 1.
 */
#include "world/stubs_sound.h"

namespace vdx {

float ui_scale_x = 1.0f;
float ui_scale_y = 1.0f;

}  // namespace vdx
