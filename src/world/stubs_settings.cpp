/*
 * Notes two calls by name; the reset hands over to reset_gameview.
 */
#include "world/stubs_settings.h"

#include "shell/stubs_settings.h"

namespace vdx {

void readfiles() { note_stub_call("readfiles"); }
void start_showBuildings() { note_stub_call("start_showBuildings"); }

void reset_world_stubs_settings() {
  reset_gameview();
}

}  // namespace vdx
