/*
 * Holds frame-rate and timer values, an update_daytime that does nothing and two screens that only
 * clear and present. The reset runs the lights, renderer, view, files, containers and buildings
 * resets, then zeroes its own values.
 */
#include "world/stubs_foundation.h"

#include "actors/stubs_view.h"
#include "shell/stubs_foundation.h"
#include "world/levelrender.h"
#include "world/stubs_view.h"
#include "world/containers.h"
#include "world/stubs_buildings.h"
#include "world/worldfiles.h"

namespace vdx {

int32_t fps_sum = 0, fps_samples = 0, fps_average = 0;
float weather_time = 0;
float dig_effect_timer = 0;

void update_daytime() {}
void do_showfiles() { clear_and_present(); }
void do_showbuildings() { clear_and_present(); }

void reset_world_stubs() {
  reset_lights();
  reset_levelrender();
  reset_gameview();
  reset_world_stubs_view();
  reset_actor_stubs_view();
  reset_worldfiles();
  reset_containers();
  reset_world_stubs_buildings();
  fps_sum = fps_samples = fps_average = 0;
  weather_time = dig_effect_timer = 0;
}

}  // namespace vdx
