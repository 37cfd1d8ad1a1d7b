// Stand-in: the cut-scene player. A scene whose script is missing ends at once; one whose
// script exists shows black frames until it is skipped.
#include "story/cutscenes/player.h"

#include "shell/frameloop.h"
#include "shell/paths.h"

namespace vdx {

std::string xscene_name;
bool xscene_ended = false;

void StartXScene(const std::string& name) {
  xscene_name = name;
  xscene_ended = !file_exists(find_nocase(app_path("Data\\Cutscenes\\" + name)));
}
void RenderXSceneFrame() { clear_and_present(); }
void EndXScene(bool) {}

void reset_cutscenes() {
  xscene_name.clear();
  xscene_ended = false;
}

}  // namespace vdx
