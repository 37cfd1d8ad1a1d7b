#pragma once
// NPC talk and trader stock.
#include <cstdint>

namespace vdx {

// The NPC beside the player or talked to (0 none; cleared by every player update), and the
// page of the talk overlay.
extern int32_t talk_npc, talk_page;

void start_talk(bool speak);
// A guarded chest was opened; its guardian turns hostile.
void provoke_hostile_npc(int32_t x, int32_t y);

void reset_talk();

}  // namespace vdx
