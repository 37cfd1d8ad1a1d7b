#include "screens/stubs_kit.h"

namespace vdx {

void draw_controls() {}

}  // namespace vdx
