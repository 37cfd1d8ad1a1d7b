/*
 * Drawing the action HUD only notes that it was called.
 */
#include "screens/stubs_settings.h"

#include "shell/stubs_settings.h"

namespace vdx {

void draw_actiongui() { note_stub_call("draw_actiongui"); }

}  // namespace vdx
