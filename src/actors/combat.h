#pragma once
// Contact between the player and the other actors: blows, body contact and fireballs.
#include <cstdint>

#include "actors/sprite.h"

namespace vdx {

// Every contact of an actor with the player: a pick-up, a creature's shot, a creature's blows
// and body; true when the player was hit.
bool check_player(MSSprite* S);
// Whether a fireball of the player hit the creature.
bool CheckBullets(MeshMonster* m);

namespace probe {
// Calls of MeshMonster::Hit and the amount of the last one.
extern int32_t monster_hits;
extern float last_monster_hit;
}  // namespace probe

void reset_combat();

}  // namespace vdx
