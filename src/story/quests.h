#pragma once
// Quests: nine givers with three stages each, kept in the character's quest flags; the check
// and the hand-in the talk overlay offers, and the quests journal (screen 22).
#include <array>
#include <cstdint>
#include <span>

namespace vdx {

// Items a stage asks for: `count` pieces of any of `ids`, taken in the order of the ids.
struct QuestPool {
  std::array<int32_t, 6> ids{};  // 0 ends the list
  int32_t count = 0;
};
struct QuestStage {
  const char* text;
  std::array<QuestPool, 2> pools;  // the second used only where count > 0
  const char* thanks;
  const char* portal;  // the portal the stage makes known, or nullptr
};
struct QuestGiver {
  int32_t kind;
  int32_t group;  // the four bytes of quest_flags from 4 * group
  int32_t reward;  // N of the first stage; it doubles with each stage
  std::array<QuestStage, 3> stages;
};

std::span<const QuestGiver> quest_givers();
// The giver of an NPC kind, nullptr for kinds without stages.
const QuestGiver* quest_giver(int32_t kind);
// The giver's first unsolved stage 0..2; 3 when all are solved; -1 for kinds without stages.
int32_t current_stage(int32_t kind);
// The quest-flag group of the kinds whose quest page marks them talked-to; -1 otherwise.
int32_t talked_group(int32_t kind);
void mark_talked(int32_t kind);

// The player holds what the current stage asks for.
bool check_quest(int32_t kind);
// Hands in the current stage: takes the items, marks it, pays. Nothing is taken or paid when
// the items are no longer at hand.
void solve_quest(int32_t kind);

void start_quests();
void do_quests();
void quests_mouse_down();

}  // namespace vdx
