/*
 * Counts the bullets asked for without creating any.
 */
#include "actors/stubs_view.h"

namespace vdx {

int32_t stub_bullets = 0;

void add_bullet(float, float, int32_t, TRicht, float) { ++stub_bullets; }

void reset_actor_stubs_view() {
  stub_bullets = 0;
}

}  // namespace vdx
