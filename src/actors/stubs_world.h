#pragma once
// Stand-ins for the actor services the world uses, until the actors land.
#include <array>
#include <cstdint>
#include <vector>

#include "actors/stubs_foundation.h"
#include "actors/stubs_settings.h"

namespace vdx {


// One NPC of the world, 16 bytes in the world file.
struct TNpcSpawn {
  float x = 0, y = 0;
  int32_t spare = 0;
  int32_t kind = 0;  // 0 = free record
};
extern std::array<TNpcSpawn, 200> npcs;

// Records an NPC kind (20..49) with bolAddNPC in the first free of npcs[0..99]; creates no
// actor yet.
// Every call is noted in `added_monsters` so tests see the creatures a world asks for.
void add_monster(float nx, float ny, uint8_t typ, bool bolAddNPC, bool bolReload);
struct AddedMonster {
  float x, y;
  uint8_t kind;
  bool add_npc, reload;
};
extern std::vector<AddedMonster> added_monsters;

// Whether the actor group exists and holds an actor, and freeing all its actors.
bool engine_has_actors();
void engine_free_items();

void reset_actor_stubs_world();

}  // namespace vdx
