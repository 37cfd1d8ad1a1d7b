#include "screens/stubs_items.h"

#include "shell/stubs_items.h"

namespace vdx {

float hurt_food = 0;
float tutorial_hint_timer = 0;

namespace stubs {
int32_t dayhints = 0;
void reset_screen_stubs() {
  hurt_food = 0;
  tutorial_hint_timer = 0;
  dayhints = 0;
}
}  // namespace stubs

void pick_tip() {
  screentexts[65] = "tip line 1";
  screentexts[66] = "tip line 2";
}

void set_dayhint() { ++stubs::dayhints; }

}  // namespace vdx
