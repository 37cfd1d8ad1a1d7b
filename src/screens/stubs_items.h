#pragma once
// Stand-ins for screen services the item rules call, until the screens' own land; the tips and
// the day hint are the real ones.
#include <cstdint>

#include "screens/hints.h"
#include "screens/tips.h"

namespace vdx {

extern float hurt_food;            // eating cool-down, seconds
extern float tutorial_hint_timer;  // seconds the level-up notice shows in the tutorial

namespace stubs {
void reset_screen_stubs();
}  // namespace stubs

}  // namespace vdx
