#pragma once
// Stand-ins for the story subsystem until it lands: a cut-scene player that plays nothing
// (every scene ends at once).
#include <array>
#include <cstdint>
#include <string>

#include "world/level.h"

namespace vdx {

extern std::string xscene_name;
extern bool xscene_ended;
void StartXScene(const std::string& name);
void RenderXSceneFrame();
void EndXScene(bool free_meshes);


void do_map();         // 15
void do_awards();      // 21
void do_quests();      // 22
void do_Floracodex();  // 23
void do_History();     // 27

void reset_story_stubs();

}  // namespace vdx
