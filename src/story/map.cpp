// Stand-in: the map screen.
#include "story/map.h"

#include "shell/frameloop.h"
#include "shell/probe.h"

namespace vdx {

void start_map() { probe::note("start_map"); }
void do_map() { clear_and_present(); }

}  // namespace vdx
