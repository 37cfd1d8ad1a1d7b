// Stand-in: the talk overlay and the guardians (calls only noted).
#include "story/talk.h"

#include <string>

#include "shell/probe.h"

namespace vdx {

int32_t talk_npc = 0, talk_page = 0;

void start_talk(bool speak) { probe::note(speak ? "start_talk(1)" : "start_talk(0)"); }
void provoke_hostile_npc(int32_t x, int32_t y) {
  probe::note("provoke_hostile_npc(" + std::to_string(x) + "," + std::to_string(y) + ")");
}

void reset_talk() { talk_npc = talk_page = 0; }

}  // namespace vdx
