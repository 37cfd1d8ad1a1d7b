#pragma once
// Stand-ins for the actor services the cursor calls, until the monster kinds and the spells
// land: the searches for a creature under the cursor, the spell cast and a creature's
// animation range.
#include <cstdint>

#include "actors/sprite.h"

namespace vdx {

// With no sprite given: a live monster (nart 1, not dead, not dying) within 2 cells of
// (nx, ny) of the actor group.
bool CheckMonster(MSSprite* sprite, MeshMonster*& monster, float nx, float ny);
// With no sprite given: the first live NPC (nart 3) within 2 cells; sets talk_npc to its kind.
bool CheckNPC(MSSprite* sprite, MeshMonster*& npc, float nx, float ny);
// Casts the spell of a spell item; the stand-in answers `stubs::cast_spell_answer`.
bool cast_spell(int32_t id);
void set_monsteranim(MSSprite* sprite, bool boolneu);

namespace stubs {
extern bool cast_spell_answer;
extern int64_t monster_anims;  // set_monsteranim calls
void reset_actor_stubs_hud();
}  // namespace stubs

}  // namespace vdx
