#include "story/stubs_foundation.h"

#include "shell/paths.h"
#include "shell/stubs_foundation.h"

namespace vdx {

std::string xscene_name;
bool xscene_ended = false;

// No scene can be played yet: a scene whose script is missing ends at once; one whose script
// exists shows black frames until it is skipped.
void StartXScene(const std::string& name) {
  xscene_name = name;
  xscene_ended = !file_exists(find_nocase(app_path("Data\\Cutscenes\\" + name)));
}
void RenderXSceneFrame() { clear_and_present(); }
void EndXScene(bool) {}

void do_map() { clear_and_present(); }
void do_awards() { clear_and_present(); }
void do_quests() { clear_and_present(); }
void do_Floracodex() { clear_and_present(); }
void do_History() { clear_and_present(); }

void reset_story_stubs() {
  xscene_name.clear();
  xscene_ended = false;
}

}  // namespace vdx
