#include "world/stubs_foundation.h"

#include "shell/stubs_foundation.h"
#include "world/containers.h"
#include "world/stubs_buildings.h"
#include "world/worldfiles.h"

namespace vdx {

int32_t fps_sum = 0, fps_samples = 0, fps_average = 0;
int32_t billboard_count = 0;
float weather_time = 0;
float dig_effect_timer = 0;
uint32_t scene_ambient = 0xFF808080u;
std::array<TLight, 10> lights = {};
int32_t lights_count = 0;

void update_daytime() {}
void set_screen_ambient(int32_t) {}
void compute_view_scale() {}
void do_showfiles() { clear_and_present(); }
void do_showbuildings() { clear_and_present(); }

void reset_world_stubs() {
  reset_worldfiles();
  reset_containers();
  reset_world_stubs_buildings();
  fps_sum = fps_samples = fps_average = 0;
  billboard_count = 0;
  weather_time = dig_effect_timer = 0;
  lights = {};
  lights_count = 0;
}

}  // namespace vdx
