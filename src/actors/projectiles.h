#pragma once
// Projectiles: the staff's fireball, the shots of creatures and bosses, turrets and arrow traps.
#include <cstdint>

#include "actors/sprite.h"

namespace vdx {

// One projectile of kind `typ` (0 fireball, 1 a creature's or trap's shot) at (nx, ny) flying
// `xricht`, drifting by `yplus` (doubled) upwards each step.
void add_bullet(float nx, float ny, int32_t typ, TRicht xricht, float yplus);
// Casts the staff's fireball from the player.
void add_FireBall();

// The texture frame of a projectile at the scene clock, ten a second.
int32_t bullet_frame();

void reset_projectiles();

namespace probe {
// Projectiles created.
extern int32_t bullets;
}

}  // namespace vdx
