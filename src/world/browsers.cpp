// Stand-in: the browsers' lists and frames (the blueprint list leaves on Esc); the file
// browser's set-up only opens its screen.
#include "world/browsers.h"

#include "engine/input.h"
#include "screens/menu.h"
#include "shell/frameloop.h"
#include "shell/settings.h"
#include "shell/probe.h"

namespace vdx {

void start_showFiles() {
  probe::note("start_showFiles");
  screen_state = SCREEN_FILES;
}
void start_showBuildings() { probe::note("start_showBuildings"); }
void readfiles() { probe::note("readfiles"); }
void do_showfiles() { clear_and_present(); }
// Esc goes back to the menu until the screen is built.
void do_showbuildings() {
  if (g2::key_held(keytable[KEY_ESC])) {
    start_menu(false, true);
    reset_scene_clock();
    screen_state = 1;
    return;
  }
  clear_and_present();
}

}  // namespace vdx
