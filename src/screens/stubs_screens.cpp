// Stand-ins for screen routines whose modules have not landed; each goes when its module does.
#include "screens/menu.h"
#include "screens/selection.h"
#include "screens/stubs_hud.h"

namespace vdx {

// frame
bool saving = false;
float craft_notice_timer = 0;
int32_t tutorial_slot = 100;

// menu
void menu_mouse_down(int32_t, int32_t, int32_t) {}

// selection
void start_gamemenu(bool) {}
void load_continueinfo() {}
void gamemenu_mouse_down(int32_t, int32_t, int32_t) {}
void gamemenu_mouse_move(int32_t, int32_t) {}
void gamemenu_key_press(char) {}

}  // namespace vdx
