#pragma once
// Quests.
namespace vdx {

void do_quests();  // 22

}  // namespace vdx
