// Stand-in: blows, shields, body contact and fireball hits; a hit only takes energy.
#include "actors/combat.h"

namespace vdx {

namespace probe {
int32_t monster_hits = 0;
float last_monster_hit = 0;
}

void MeshMonster::Hit(float namount) {
  ++probe::monster_hits;
  probe::last_monster_hit = namount;
  nenergy -= namount;
  if (nenergy <= 0 && status != TStatus::sterben) status = TStatus::sterben;
}

void check_player(MeshMonster*) {}

void reset_combat() {
  probe::monster_hits = 0;
  probe::last_monster_hit = 0;
}

}  // namespace vdx
