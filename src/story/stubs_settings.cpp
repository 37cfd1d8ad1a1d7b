/*
 * Notes each talk request with its flag as 1 or 0.
 */
#include "story/stubs_settings.h"

#include "shell/stubs_settings.h"

namespace vdx {

void start_talk(bool speak) { note_stub_call(speak ? "start_talk(1)" : "start_talk(0)"); }

}  // namespace vdx
