#pragma once
// Contact between the player and the other actors: blows, body contact and fireballs.
#include <vector>

#include "actors/sprite.h"

namespace vdx {

// The contact tests of a creature near the player.
void check_player(MeshMonster* m);
// Whether a fireball of the player hit the creature.
bool CheckBullets(MeshMonster* m);

namespace probe {
// Amounts passed to MeshMonster::Hit, in order.
extern std::vector<float> monster_hits;
}  // namespace probe

void reset_combat();

}  // namespace vdx
