/*
 * Holds two timers, in seconds, with a reset that zeroes both.
 */
#include "screens/stubs_items.h"

#include "shell/stubs_items.h"

namespace vdx {

float hurt_food = 0;
float tutorial_hint_timer = 0;

namespace stubs {
void reset_screen_stubs() {
  hurt_food = 0;
  tutorial_hint_timer = 0;
}
}  // namespace stubs

}  // namespace vdx
