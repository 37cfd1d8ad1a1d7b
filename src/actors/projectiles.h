#pragma once
// Projectiles: bullets of monsters and traps, and the staff's fireball.
#include <cstdint>

#include "actors/sprite.h"

namespace vdx {

void add_bullet(float nx, float ny, int32_t kind, TRicht dir, float vspeed);
// Casts the staff's fireball from the player.
void add_FireBall();

void reset_projectiles();

namespace probe {
extern int32_t bullets, fireballs;
}

}  // namespace vdx
