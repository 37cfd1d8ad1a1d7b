/*
 * Holds the buff timers and records item drops in a list without creating actors; with no_spawn
 * set a drop is not recorded.
 */
#include "actors/stubs_items.h"

namespace vdx {

std::array<float, 7> buff_timers{};

namespace stubs {
std::vector<Drop> drops;
void reset_actor_stubs() {
  drops.clear();
  player = nullptr;
  no_spawn = false;
  buff_timers.fill(0);
}
}  // namespace stubs

void add_item(float nx, float ny, int32_t typ, int32_t amount, TRicht newricht) {
  if (no_spawn) return;
  stubs::drops.push_back({nx, ny, typ, amount, newricht});
}

}  // namespace vdx
