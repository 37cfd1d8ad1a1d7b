#pragma once
// The tutorial's step machine and its markers in the world. The step runs headless
// (`update_tutorial`); `render_tutorial` only draws the marks the step chose.
#include <cstdint>
#include <vector>

#include "engine/gfx/math.h"

namespace vdx {

extern int32_t tutorial_step;
// The player has left the tutorial area.
extern bool tutorial_far;
// Seconds the level-up notice shows in the tutorial.
extern float tutorial_hint_timer;
// The cell of the last workbench placed; 0 until one is placed.
extern int32_t target_cell_x, target_cell_y;

// The point a step leads the player to.
struct TutorialTarget {
  float x, y;
};
TutorialTarget tutorial_target(int32_t step);

// One mesh the frame's step chose to show.
struct TutorialMark {
  int32_t mesh;  // player_meshes entry: 12 the arrow, 10 the cell marker
  g2::Vec3 pos, scale, rot;
};
// What the last state step chose; cleared when it does not run.
const std::vector<TutorialMark>& tutorial_marks();

// One frame of the step machine: target, distance, cell tests, advances, the end.
void update_tutorial();
void render_tutorial();

void reset_tutorial();

}  // namespace vdx
