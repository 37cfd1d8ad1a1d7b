#include "screens/stubs_settings.h"

#include "shell/stubs_settings.h"

namespace vdx {

void start_game(bool restart) { note_stub_call(restart ? "start_game(1)" : "start_game(0)"); }
void draw_actiongui() { note_stub_call("draw_actiongui"); }

}  // namespace vdx
