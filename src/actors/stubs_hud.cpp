/*
 * Finds live monsters and NPCs near a point in the actor group, and only records or counts the
 * calls for spells and creature animation.
 */
#include "actors/stubs_hud.h"

#include <cmath>

#include "actors/group.h"
#include "shell/stubs_settings.h"
#include "actors/stubs_needs.h"

namespace vdx {

namespace {
// Returns the first match in group order, not the nearest. Each axis is tested alone with 2
// included, so a creature at (4, 4) is found from (6, 6).
MeshMonster* find_creature(int32_t kind, float nx, float ny) {
  if (!engine) return nullptr;
  for (int32_t i = 0; i < engine->group_count(); ++i) {
    auto* m = dynamic_cast<MeshMonster*>(engine->group_item(i));
    if (!m || m->nart != kind || m->boldead || m->status == TStatus::sterben) continue;
    if (std::fabs(m->x - nx) <= 2 && std::fabs(m->y - ny) <= 2) return m;
  }
  return nullptr;
}
}  // namespace

namespace stubs {
bool cast_spell_answer = false;
int64_t monster_anims = 0;
void reset_actor_stubs_hud() {
  cast_spell_answer = false;
  monster_anims = 0;
}
}  // namespace stubs

bool CheckMonster(MSSprite*, MeshMonster*& monster, float nx, float ny) {
  monster = find_creature(nart_monster, nx, ny);
  return monster != nullptr;
}

bool CheckNPC(MSSprite*, MeshMonster*& npc, float nx, float ny) {
  npc = find_creature(nart_npc, nx, ny);
  // Set only on a find; a miss makes npc null and leaves the earlier talk_npc.
  if (npc) talk_npc = npc->ntyp;
  return npc != nullptr;
}

bool cast_spell(int32_t id) {
  note_stub_call("cast_spell(" + std::to_string(id) + ")");
  return stubs::cast_spell_answer;
}

// Counted, not logged: creatures call it many times a second.
void set_monsteranim(MSSprite*, bool) { ++stubs::monster_anims; }

}  // namespace vdx
