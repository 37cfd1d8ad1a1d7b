// Stand-in: blows, shields, body contact and fireball hits; a hit only takes energy.
#include "actors/combat.h"

namespace vdx {

namespace probe {
std::vector<float> monster_hits;
}

void MeshMonster::Hit(float namount) {
  probe::monster_hits.push_back(namount);
  nenergy -= namount;
  if (nenergy <= 0 && status != TStatus::sterben) status = TStatus::sterben;
}

void check_player(MeshMonster*) {}
bool CheckBullets(MeshMonster*) { return false; }

void reset_combat() { probe::monster_hits.clear(); }

}  // namespace vdx
