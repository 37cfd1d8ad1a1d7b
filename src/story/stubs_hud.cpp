#include "story/stubs_hud.h"


namespace vdx {

std::array<std::string, 3> online_top_names;
std::array<int32_t, 3> online_top_scores{};
int32_t online_score0 = 0;
std::array<std::string, 3> online_random_names;
std::string online_latest_name;
int32_t online_latest_score = 0;

void reset_story_stubs_hud() {
  for (auto& n : online_top_names) n.clear();
  online_top_scores.fill(0);
  online_score0 = 0;
  for (auto& n : online_random_names) n.clear();
  online_latest_name.clear();
  online_latest_score = 0;
}

}  // namespace vdx
