/*
 * Notes the creatures asked for and stores NPCs in a table, where kind 0 marks a free record.
 */
#include "actors/stubs_world.h"

namespace vdx {

std::array<TNpcSpawn, 200> npcs = {};


std::vector<AddedMonster> added_monsters;

void add_monster(float nx, float ny, uint8_t typ, bool bolAddNPC, bool bolReload) {
  if (no_spawn) return;
  added_monsters.push_back({nx, ny, typ, bolAddNPC, bolReload});
  if (!bolAddNPC || typ < 20 || typ > 49) return;
  // When all 100 records are taken the loop ends and the NPC is not stored, though added_monsters
  // still holds the call.
  for (int i = 0; i < 100; ++i) {
    if (npcs[i].kind == 0) {
      npcs[i].x = nx;
      npcs[i].y = ny;
      npcs[i].kind = typ;
      return;
    }
  }
}

bool engine_has_actors() { return engine && engine->count() > 0; }
void engine_free_items() {
  if (engine) engine->FreeItems();
}

void reset_actor_stubs_world() {
  player = nullptr;
  no_spawn = false;
  npcs = {};
  added_monsters.clear();
}

}  // namespace vdx
