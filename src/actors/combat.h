#pragma once
// Contact between the player and the other actors: blows, body contact and fireballs.
#include <cstdint>

#include "actors/sprite.h"

namespace vdx {

// The contact tests of a creature near the player.
void check_player(MeshMonster* m);
// Whether a fireball of the player hit the creature.
bool CheckBullets(MeshMonster* m);

namespace probe {
// Calls of MeshMonster::Hit and the amount of the last one.
extern int32_t monster_hits;
extern float last_monster_hit;
}  // namespace probe

void reset_combat();

}  // namespace vdx
