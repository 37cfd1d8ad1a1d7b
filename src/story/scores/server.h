#pragma once
// The score server: the version check, the online list and the values the tips quote.
#include <array>
#include <cstdint>
#include <string>

#include "story/scores/local.h"

namespace vdx {

// The score server's host name (a setting).
extern std::string score_host;
extern std::array<THighscore, 1000> online_scores;
extern std::string online_version;
extern int32_t online_rank;
// Values of the downloaded list the tips quote.
extern std::array<std::string, 3> online_top_names;
extern std::array<int32_t, 3> online_top_scores;
extern int32_t online_score0;  // the score of the list's last place
extern std::array<std::string, 3> online_random_names;
extern std::string online_latest_name;
extern int32_t online_latest_score;

void ReadVersionFile();
// Fetches a path of the score server into a file; false when it could not.
bool download_file(const std::string& path_and_query, const std::string& file);

void reset_score_server();

}  // namespace vdx
