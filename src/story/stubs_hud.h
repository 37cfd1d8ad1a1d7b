#pragma once
// Stand-ins for the score server's values the tips read, until it lands.
#include <array>
#include <cstdint>
#include <string>


namespace vdx {

// score server: the values of the downloaded list the tips quote.
extern std::array<std::string, 3> online_top_names;
extern std::array<int32_t, 3> online_top_scores;
extern int32_t online_score0;  // the score of the list's last place
extern std::array<std::string, 3> online_random_names;
extern std::string online_latest_name;
extern int32_t online_latest_score;

void reset_story_stubs_hud();

}  // namespace vdx
