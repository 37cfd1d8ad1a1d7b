/*
 * Passes the call's name to note_stub_call; no screen is set up.
 */
#include "character/stubs_hud.h"

#include "shell/stubs_settings.h"

namespace vdx {

void init_inventory_screen() { note_stub_call("init_inventory_screen"); }

}  // namespace vdx
