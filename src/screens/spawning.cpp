// Stand-in: the random monster spawning.
#include "screens/spawning.h"

namespace vdx {

void spawn_monsters_around() {}

}  // namespace vdx
