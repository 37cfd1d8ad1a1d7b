#pragma once
// Stand-ins for the story state the cursor, the message box and the tips read, until the
// talk and the awards land.
#include <array>
#include <cstdint>
#include <string>


namespace vdx {

// talk: a guarded chest was opened; its guardian turns hostile. Noted only.
void provoke_hostile_npc(int32_t x, int32_t y);
// awards: the icon of the award being announced, as the id get_mesh shows it by (0 none).
extern int32_t award_icon;

void reset_story_stubs_hud();

}  // namespace vdx
