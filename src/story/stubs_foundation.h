#pragma once
// Stand-ins for the story subsystem until it lands: a cut-scene player that plays nothing
// (every scene ends at once), the score tables and the score server's downloads.
#include <array>
#include <cstdint>
#include <string>

#include "story/cutscenes/player.h"
#include "world/level.h"

namespace vdx {


struct THighscore {
  int32_t score = 0;
  std::string name, info, rank;
};
extern std::array<THighscore, 10> local_scores;
extern std::array<THighscore, 1000> online_scores;
void LoadLocalScores();
void SaveLocalScores();
void enterscore();
extern int32_t enterscore_calls;  // for tests

extern std::string online_version;
extern int32_t online_rank;
void ReadVersionFile();
// Fetches a path of the score server into a file; false when it could not.
bool download_file(const std::string& path_and_query, const std::string& file);


void do_map();         // 15
void do_awards();      // 21
void do_quests();      // 22
void do_Floracodex();  // 23
void do_History();     // 27

void reset_story_stubs();

}  // namespace vdx
