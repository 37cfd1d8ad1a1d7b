// Stand-in: the monster kinds, their actors, behaviour and drawing; add_monster only records
// NPCs.
#include "actors/monsters.h"

#include "actors/player.h"
#include "shell/probe.h"

namespace vdx {

std::array<TNpcSpawn, 200> npcs = {};
int32_t monster_count = 0;

namespace probe {
std::vector<AddedMonster> added_monsters;
NearestMonster nearest_monster;
}  // namespace probe

void add_monster(float nx, float ny, uint8_t typ, bool bolAddNPC, bool bolReload) {
  if (no_spawn) return;
  probe::added_monsters.push_back({nx, ny, typ, bolAddNPC, bolReload});
  if (!bolAddNPC || typ < 20 || typ > 49) return;
  for (int i = 0; i < 100; ++i) {
    if (npcs[size_t(i)].kind == 0) {
      npcs[size_t(i)].x = nx;
      npcs[size_t(i)].y = ny;
      npcs[size_t(i)].kind = typ;
      return;
    }
  }
}

NearestMonster find_nearestmonster(float, float, int32_t) { return probe::nearest_monster; }

void set_monsteranim(MSSprite*, bool) { probe::note("set_monsteranim"); }

void reset_monsters() {
  npcs = {};
  monster_count = 0;
  probe::added_monsters.clear();
  probe::nearest_monster = {};
}

}  // namespace vdx
