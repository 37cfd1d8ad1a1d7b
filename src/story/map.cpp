// Stand-in: the map screen.
#include "story/map.h"

#include "shell/frameloop.h"

namespace vdx {

void do_map() { clear_and_present(); }

}  // namespace vdx
