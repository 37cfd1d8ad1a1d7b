#include "screens/stubs_foundation.h"

#include "shell/stubs_settings.h"

#include "shell/stubs_foundation.h"
#include "screens/selection.h"
#include "shell/buttons.h"
#include "shell/frameloop.h"
#include "world/gameview.h"

namespace vdx {

void start_high() {}

void do_extras() { clear_and_present(); }
void do_credits() { clear_and_present(); }
void do_help() { clear_and_present(); }
void do_options() { clear_and_present(); }
void do_action() { clear_and_present(); }
void do_high() { clear_and_present(); }
void do_highonline() { clear_and_present(); }
void do_Controls() { clear_and_present(); }
void do_Confirm() { clear_and_present(); }

// Until the real routing lands, the menus' own branches get their events, in layout units.
namespace {
int32_t layout_x(int32_t x) { return static_cast<int32_t>(x / ui_scale_x); }
int32_t layout_y(int32_t y) { return static_cast<int32_t>(y / ui_scale_y); }
}  // namespace

void FormKeyDown(int32_t, int32_t) {}
void FormKeyPress(char ch) {
  if (screen_state == 2 || screen_state == 3) gamemenu_key_press(ch);
}
void FormMouseDown(int32_t button, int32_t, int32_t x, int32_t y) {
  if (screen_state == 1) menu_mouse_down(button, layout_x(x), layout_y(y));
  else if (screen_state == 2 || screen_state == 3)
    gamemenu_mouse_down(button, layout_x(x), layout_y(y));
}
void FormMouseMove(int32_t, int32_t x, int32_t y) {
  if (screen_state >= 1 && screen_state <= 3) buttons_mouse_move(float(x), float(y));
  if (screen_state == 2 || screen_state == 3) gamemenu_mouse_move(layout_x(x), layout_y(y));
}
void FormMouseUp(int32_t, int32_t, int32_t, int32_t) {}

void reset_screen_stubs() {}

}  // namespace vdx
