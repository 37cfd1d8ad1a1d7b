// Stand-in: the browsers' lists and frames; the file browser's set-up only opens its screen.
#include "world/browsers.h"

#include "shell/frameloop.h"
#include "shell/probe.h"

namespace vdx {

void start_showFiles() {
  probe::note("start_showFiles");
  screen_state = SCREEN_FILES;
}
void start_showBuildings() { probe::note("start_showBuildings"); }
void readfiles() { probe::note("readfiles"); }
void do_showfiles() { clear_and_present(); }
void do_showbuildings() { clear_and_present(); }

}  // namespace vdx
