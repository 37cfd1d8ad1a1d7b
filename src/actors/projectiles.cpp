// Stand-in: the projectiles' actors (only counted).
#include "actors/projectiles.h"

#include "actors/combat.h"

namespace vdx {

namespace probe {
int32_t bullets = 0, fireballs = 0;
}

void add_bullet(float, float, int32_t, TRicht, float) { ++probe::bullets; }
void add_FireBall() { ++probe::fireballs; }

// The player's fireballs are projectiles, so their hit test lives with them.
bool CheckBullets(MeshMonster*) { return false; }

void reset_projectiles() { probe::bullets = probe::fireballs = 0; }

}  // namespace vdx
