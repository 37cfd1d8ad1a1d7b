// Stand-in: the creatures' animation ranges and drawing; a restart is only counted.
#include "actors/monsters.h"

namespace vdx {

namespace probe {
int64_t monster_anims = 0;
}

void set_monsteranim(MSSprite*, bool) { ++probe::monster_anims; }

}  // namespace vdx
