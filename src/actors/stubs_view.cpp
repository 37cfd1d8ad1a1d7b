#include "actors/stubs_view.h"

namespace vdx {

NearestMonster stub_nearest_monster;
int32_t stub_bullets = 0;

NearestMonster find_nearestmonster(float, float, int32_t) { return stub_nearest_monster; }
void add_bullet(float, float, int32_t, TRicht, float) { ++stub_bullets; }

void reset_actor_stubs_view() {
  stub_nearest_monster = {};
  stub_bullets = 0;
}

}  // namespace vdx
