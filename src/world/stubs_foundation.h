#pragma once
// Stand-ins for the world's services until the world subsystem lands: the least the shell
// needs of it.
#include <array>
#include <cstdint>
#include <string>

#include "world/level.h"
#include "world/worldfiles.h"

namespace vdx {

extern int32_t fps_sum, fps_samples, fps_average;
extern int32_t billboard_count;
extern float weather_time;
extern float dig_effect_timer;
extern uint32_t scene_ambient;

struct TLight {
  float fx = 0, fy = 0, fz = 0;  // flicker offsets
};
extern std::array<TLight, 10> lights;
extern int32_t lights_count;

void update_daytime();
void set_screen_ambient(int32_t screen);
void compute_view_scale();
void do_showfiles();      // screen 13
void do_showbuildings();  // screen 24

void reset_world_stubs();

}  // namespace vdx
