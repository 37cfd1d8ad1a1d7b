#pragma once
// Stand-ins for the in-game screen's set-up and HUD until the screens land.
#include "screens/stubs_foundation.h"

namespace vdx {

void draw_actiongui();

}  // namespace vdx
