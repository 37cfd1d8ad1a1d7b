#pragma once
// Stand-ins for the screens' services the world files call, until the screens land.
#include "screens/selection.h"
namespace vdx {

// The file browser on screen 13.
void start_showFiles();

}  // namespace vdx
