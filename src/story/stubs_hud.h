#pragma once
// Stand-ins for the story state the cursor, the message box and the tips read, until the
// talk, the awards and the score server land.
#include <array>
#include <cstdint>
#include <string>


namespace vdx {

// talk: a guarded chest was opened; its guardian turns hostile. Noted only.
void provoke_hostile_npc(int32_t x, int32_t y);
// awards: the icon of the award being announced, as the id get_mesh shows it by (0 none).
extern int32_t award_icon;
// score server: the values of the downloaded list the tips quote.
extern std::array<std::string, 3> online_top_names;
extern std::array<int32_t, 3> online_top_scores;
extern int32_t online_score0;  // the score of the list's last place
extern std::array<std::string, 3> online_random_names;
extern std::string online_latest_name;
extern int32_t online_latest_score;

void reset_story_stubs_hud();

}  // namespace vdx
