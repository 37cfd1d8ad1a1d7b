// Stand-in: the encyclopedia (its frame only leaves on Esc).
#include "story/codex.h"

#include "engine/input.h"
#include "screens/menu.h"
#include "shell/frameloop.h"
#include "shell/settings.h"

namespace vdx {

int32_t list_page = 0;

void start_Floracodex() {}
// Esc goes back to the menu until the screen is built.
void do_Floracodex() {
  if (g2::key_held(keytable[KEY_ESC])) {
    start_menu(false, true);
    reset_scene_clock();
    screen_state = 1;
    return;
  }
  clear_and_present();
}

void reset_codex() { list_page = 0; }

}  // namespace vdx
