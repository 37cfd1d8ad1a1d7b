/*
 * Counts the calls for rooms and debris without building or drawing anything; the reset zeroes
 * both counts and puts the target cell at -1, -1.
 */
#include "world/stubs_buildings.h"

namespace vdx {

int32_t init_room_calls = 0;
int32_t debris_particles = 0;
int32_t target_cell_x = -1, target_cell_y = -1;

void init_Room(int32_t, int32_t, int32_t, int32_t, int32_t) { ++init_room_calls; }

void spawn_debris_particle(float, float, float, bool, bool, int32_t, int32_t) {
  ++debris_particles;
}

void reset_world_stubs_buildings() {
  init_room_calls = 0;
  debris_particles = 0;
  target_cell_x = target_cell_y = -1;
}

}  // namespace vdx
