#pragma once
// The cut-scene player.
#include <string>

namespace vdx {

extern std::string xscene_name;
extern bool xscene_ended;
void StartXScene(const std::string& name);
void RenderXSceneFrame();
void EndXScene(bool free_meshes);

void reset_cutscenes();

}  // namespace vdx
