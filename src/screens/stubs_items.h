#pragma once
// Stand-ins for screen services the item rules call, until the screens' own land.
#include <cstdint>

namespace vdx {

extern float hurt_food;            // eating cool-down, seconds
extern float tutorial_hint_timer;  // seconds the level-up notice shows in the tutorial

// Puts a gameplay tip into screentexts 65 and 66.
void pick_tip();
// Starts the day's hint.
void set_dayhint();

namespace stubs {
extern int32_t dayhints;
void reset_screen_stubs();
}  // namespace stubs

}  // namespace vdx
