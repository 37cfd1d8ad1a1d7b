/*
 * Holds the score tables, version and rank as plain globals and answers the calls around them with
 * empty bodies, a call count or a single clear_and_present.
 */
#include "story/stubs_foundation.h"

#include "shell/paths.h"
#include "shell/stubs_foundation.h"

namespace vdx {

std::array<THighscore, 10> local_scores;
std::array<THighscore, 1000> online_scores;
std::string online_version = "0";
int32_t online_rank = 0;


void LoadLocalScores() {}
void SaveLocalScores() {}
int32_t enterscore_calls = 0;
void enterscore() { ++enterscore_calls; }

// Opens no file, so the version is "0" whatever Version.html holds.
void ReadVersionFile() { online_version = "0"; }
// No score server yet: every request is answered with nothing, so no file appears.
bool download_file(const std::string&, const std::string&) { return true; }

void do_map() { clear_and_present(); }
void do_awards() { clear_and_present(); }
void do_quests() { clear_and_present(); }
void do_Floracodex() { clear_and_present(); }
void do_History() { clear_and_present(); }

void reset_story_stubs() {
  local_scores = {};
  online_scores = {};
  online_version = "0";
  online_rank = 0;
  enterscore_calls = 0;
}

}  // namespace vdx
