#pragma once
// The local high scores.
#include <array>
#include <cstdint>
#include <string>

namespace vdx {

struct THighscore {
  int32_t score = 0;
  std::string name, info, rank;
};
extern std::array<THighscore, 10> local_scores;
void LoadLocalScores();
void SaveLocalScores();
// Enters the running game's score.
void enterscore();

void reset_local_scores();

namespace probe {
extern int32_t enterscore_calls;
}

}  // namespace vdx
