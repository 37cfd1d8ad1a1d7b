#pragma once
// Monster kinds and creation, behaviour, spawning queries, hits and rendering.
#include <array>
#include <cstdint>
#include <vector>

#include "actors/sprite.h"

namespace vdx {

// One NPC of the world, 16 bytes in the world file.
struct TNpcSpawn {
  float x = 0, y = 0;
  int32_t spare = 0;
  int32_t kind = 0;  // 0 = free record
};
extern std::array<TNpcSpawn, 200> npcs;

// Hostile monsters alive.
extern int32_t monster_count;

// A creature of kind typ at (nx, ny); with bolAddNPC an NPC kind (20..49) is also recorded in
// the first free of npcs[0..99].
void add_monster(float nx, float ny, uint8_t typ, bool bolAddNPC, bool bolReload);

struct NearestMonster {
  bool found = false;
  float x = 0, y = 0;
  int32_t ntyp = 0;
};
// The monster nearest to the player on one side of x; `side` is a TRicht as a number (4 either
// side).
NearestMonster find_nearestmonster(float x, float y, int32_t side);

// A creature's animation range for its status; boolneu restarts it.
void set_monsteranim(MSSprite* sprite, bool boolneu);

void reset_monsters();

namespace probe {
struct AddedMonster {
  float x, y;
  uint8_t kind;
  bool add_npc, reload;
};
// Every add_monster call, in order.
extern std::vector<AddedMonster> added_monsters;
// What find_nearestmonster answers.
extern NearestMonster nearest_monster;
}  // namespace probe

}  // namespace vdx
