#pragma once
// Stand-ins for the world's services until the world subsystem lands: the least the shell
// needs of it.
#include <array>
#include <cstdint>
#include <string>

#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/worldfiles.h"

namespace vdx {

extern int32_t fps_sum, fps_samples, fps_average;
extern float weather_time;
extern float dig_effect_timer;


void update_daytime();
void do_showfiles();      // screen 13
void do_showbuildings();  // screen 24

void reset_world_stubs();

}  // namespace vdx
