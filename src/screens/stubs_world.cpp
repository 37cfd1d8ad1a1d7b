#include "screens/stubs_world.h"

namespace vdx {

bool portal_beam = false;

}  // namespace vdx
