#pragma once
// Stand-ins for world services that buildings, dungeons and falling blocks call, until their
// modules land: the arcade room builder, the debris particles and the work bench's cell.
#include <cstdint>

namespace vdx {

// One room of a dungeon block with its lower-left corner at (x, y); builds nothing yet.
void init_Room(int32_t x, int32_t y, int32_t width, int32_t height, int32_t ntyp);
extern int32_t init_room_calls;

// One debris particle; counted only.
void spawn_debris_particle(float x, float y, float z, bool exact, bool drift, int32_t life_ms,
                           int32_t texture);
extern int32_t debris_particles;

// The cell of the last work bench placed.
extern int32_t target_cell_x, target_cell_y;

void reset_world_stubs_buildings();

}  // namespace vdx
