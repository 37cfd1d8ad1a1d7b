#include "story/stubs_foundation.h"

#include "shell/paths.h"
#include "shell/stubs_foundation.h"

namespace vdx {

std::string xscene_name;
bool xscene_ended = false;
std::array<THighscore, 10> local_scores;
std::array<THighscore, 1000> online_scores;
std::string online_version = "0";
int32_t online_rank = 0;

// No scene can be played yet: a scene whose script is missing ends at once; one whose script
// exists shows black frames until it is skipped.
void StartXScene(const std::string& name) {
  xscene_name = name;
  xscene_ended = !file_exists(find_nocase(app_path("Data\\Cutscenes\\" + name)));
}
void RenderXSceneFrame() { clear_and_present(); }
void EndXScene(bool) {}

void LoadLocalScores() {}
void SaveLocalScores() {}
int32_t enterscore_calls = 0;
void enterscore() { ++enterscore_calls; }

void ReadVersionFile() { online_version = "0"; }
// No score server yet: every request is answered with nothing, so no file appears.
bool download_file(const std::string&, const std::string&) { return true; }

void do_map() { clear_and_present(); }
void do_Floracodex() { clear_and_present(); }

void reset_story_stubs() {
  xscene_name.clear();
  xscene_ended = false;
  local_scores = {};
  online_scores = {};
  online_version = "0";
  online_rank = 0;
  enterscore_calls = 0;
}

}  // namespace vdx
