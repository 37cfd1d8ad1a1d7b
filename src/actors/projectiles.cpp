// Stand-in: the projectiles' actors (only counted).
#include "actors/projectiles.h"

namespace vdx {

namespace probe {
int32_t bullets = 0, fireballs = 0;
}

void add_bullet(float, float, int32_t, TRicht, float) { ++probe::bullets; }
void add_FireBall() { ++probe::fireballs; }

void reset_projectiles() { probe::bullets = probe::fireballs = 0; }

}  // namespace vdx
