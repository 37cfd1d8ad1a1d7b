// Stand-in: the score server. Every request is answered with nothing, so no file appears.
#include "story/scores/server.h"

namespace vdx {

std::string score_host = "localhost";
std::array<THighscore, 1000> online_scores;
std::string online_version = "0";
int32_t online_rank = 0;
std::array<std::string, 3> online_top_names;
std::array<int32_t, 3> online_top_scores{};
int32_t online_score0 = 0;
std::array<std::string, 3> online_random_names;
std::string online_latest_name;
int32_t online_latest_score = 0;

void ReadVersionFile() { online_version = "0"; }
bool download_file(const std::string&, const std::string&) { return true; }

void reset_score_server() {
  online_scores = {};
  online_version = "0";
  online_rank = 0;
  for (auto& n : online_top_names) n.clear();
  online_top_scores.fill(0);
  online_score0 = 0;
  for (auto& n : online_random_names) n.clear();
  online_latest_name.clear();
  online_latest_score = 0;
}

}  // namespace vdx
