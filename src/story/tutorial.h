#pragma once
// The tutorial's steps and drawing.
#include <cstdint>

namespace vdx {

extern int32_t tutorial_step;
// The player has left the tutorial area.
extern bool tutorial_far;
// Seconds the level-up notice shows in the tutorial.
extern float tutorial_hint_timer;

void render_tutorial();

void reset_tutorial();

}  // namespace vdx
