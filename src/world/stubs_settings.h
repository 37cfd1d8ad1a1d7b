#pragma once
// Stand-ins for the world's view extents, side state and routines that the engine's key and
// mouse events use, until the world modules land.
#include <cstdint>
#include <string>

#include "world/level.h"
#include "world/gameview.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/stubs_foundation.h"
#include "world/mouseaction.h"

namespace vdx {

extern int32_t opened_container;  // -1 none

void copy_building_region();
extern int32_t view_right, view_left, view_up, view_down;  // cells from the view centre
extern float ui_scale_x, ui_scale_y;                       // client size / 1024 x 768

void render_game(float x, float y, bool fade);
void readfiles();
void start_showBuildings();

void reset_world_stubs_settings();

}  // namespace vdx
