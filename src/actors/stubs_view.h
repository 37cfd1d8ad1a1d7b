#pragma once
// Stand-ins for the actor services the level view uses, until the actor modules land.
#include <cstdint>

#include "actors/stubs_settings.h"

#include "world/stubs_actors.h"

namespace vdx {


struct NearestMonster {
  bool found = false;
  float x = 0, y = 0;
  int32_t ntyp = 0;
};
// The monster nearest to the player on one side of x; `side` is a TRicht as a number (4 either
// side). The stand-in knows none unless a test set one.
NearestMonster find_nearestmonster(float x, float y, int32_t side);
extern NearestMonster stub_nearest_monster;

void add_bullet(float nx, float ny, int32_t kind, TRicht dir, float vspeed);
extern int32_t stub_bullets;  // bullets asked for

void reset_actor_stubs_view();

}  // namespace vdx
