#pragma once
// Stand-ins for the actor services the level view uses, until the actor modules land.
#include <cstdint>

#include "actors/stubs_settings.h"

#include "world/stubs_actors.h"

namespace vdx {


struct NearestMonster {
  bool found = false;
  float x = 0, y = 0;
};
// The nearest monster of either side to (x, y); the stand-in knows none unless a test set one.
NearestMonster find_nearestmonster(float x, float y, int32_t kind);
extern NearestMonster stub_nearest_monster;

void add_bullet(float nx, float ny, int32_t kind, TRicht dir, float vspeed);
extern int32_t stub_bullets;  // bullets asked for

void reset_actor_stubs_view();

}  // namespace vdx
