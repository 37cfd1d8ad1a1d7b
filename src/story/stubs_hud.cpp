/*
 * Notes a provoke_hostile_npc call as text with its coordinates and holds the award icon number.
 */
#include "story/stubs_hud.h"

#include "shell/stubs_settings.h"

namespace vdx {

int32_t award_icon = 0;

void provoke_hostile_npc(int32_t x, int32_t y) {
  note_stub_call("provoke_hostile_npc(" + std::to_string(x) + "," + std::to_string(y) + ")");
}

void reset_story_stubs_hud() {
  award_icon = 0;
}

}  // namespace vdx
