/*
 * Opening the file browser only notes the call and switches to screen 13.
 */
#include "screens/stubs_buildings.h"

#include "shell/frameloop.h"
#include "shell/stubs_settings.h"

namespace vdx {

void start_showFiles() {
  note_stub_call("start_showFiles");
  screen_state = 13;
}

}  // namespace vdx
