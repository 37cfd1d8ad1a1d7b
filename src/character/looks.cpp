// Stand-in: the creature looks table.
#include "character/looks.h"

namespace vdx {

void init_npclooks() {}

}  // namespace vdx
