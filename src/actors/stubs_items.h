#pragma once
// Stand-ins for the actors the item rules touch, until the actors' own land.
#include <array>
#include <cstdint>
#include <vector>

#include "actors/stubs_foundation.h"
#include "actors/stubs_settings.h"

namespace vdx {

// Spell effect timers in seconds; entry 4 is the power-up.
extern std::array<float, 7> buff_timers;

// A dropped item of `amount` pieces at (nx, ny) moving in `newricht`.
void add_item(float nx, float ny, int32_t typ, int32_t amount, TRicht newricht);

namespace stubs {
struct Drop {
  float x, y;
  int32_t typ, amount;
  TRicht richt;
};
extern std::vector<Drop> drops;
void reset_actor_stubs();
}  // namespace stubs

}  // namespace vdx
