// Stand-in: the local high-score file and the entering of a score.
#include "story/scores/local.h"

namespace vdx {

std::array<THighscore, 10> local_scores;

namespace probe {
int32_t enterscore_calls = 0;
}

void LoadLocalScores() {}
void SaveLocalScores() {}
void enterscore() { ++probe::enterscore_calls; }

void reset_local_scores() {
  local_scores = {};
  probe::enterscore_calls = 0;
}

}  // namespace vdx
