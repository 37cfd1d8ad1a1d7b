// Stand-in: blows, shields and body contact; a hit only takes energy. Pick-ups and shots on
// the player are the real ones.
#include "actors/combat.h"

#include "actors/freearea.h"
#include "actors/player.h"
#include "story/history.h"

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

bool check_player(MSSprite* S) {
  MeshPlayer* P = player;
  if (!S || !P) return false;
  if (S->nart == nart_item) {
    auto* it = static_cast<MeshItem*>(S);
    if (!it->m_Dead && it->richt != TRicht::oben && it->ndist < 2 && sprites_touch(*it, *P))
      it->Hit();
    return false;
  }
  if (S->nart == nart_bullet && S->ntyp >= 1 && S->ndist < 2) {
    auto* b = static_cast<MeshBullet*>(S);
    // A shot flying through the player touches him once.
    if (b->bolhit || !sprites_touch(*b, *P)) return false;
    b->bolhit = 1;
    P->Hit(1);
    count_day(day_hit_by_monsters);
    b->Hit(0);
    return true;
  }
  return false;
}

void reset_combat() {
  probe::monster_hits = 0;
  probe::last_monster_hit = 0;
}

}  // namespace vdx
