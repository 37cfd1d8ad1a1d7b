#pragma once
// Stand-ins for the actor services the level view and the creatures use, until the actor modules land.
#include <cstdint>

#include "actors/stubs_settings.h"

#include "world/stubs_actors.h"

namespace vdx {


void add_bullet(float nx, float ny, int32_t kind, TRicht dir, float vspeed);
extern int32_t stub_bullets;  // bullets asked for

void reset_actor_stubs_view();

}  // namespace vdx
