#pragma once
// Stand-ins for the actors the item rules touch, until the actors' own land.
#include <array>
#include <cstdint>
#include <vector>

#include "actors/stubs_foundation.h"
#include "actors/stubs_settings.h"

namespace vdx {

class MeshPlayer;

// Spell effect timers in seconds; entry 4 is the power-up.
extern std::array<float, 7> buff_timers;

// A dropped item of `amount` pieces at (nx, ny) moving in `newricht`.
void add_item(float nx, float ny, int32_t typ, int32_t amount, TRicht newricht);

// How near the player's position a lying item must be to be picked up.
inline constexpr float kPickupReach = 1.5f;

// Hands every lying item within reach of `p` to the inventory; an item that finds no room stays.
// What lies a little farther drifts towards him by `t` seconds' worth. Run once per player update.
void pick_up_items(const MeshPlayer& p, float t);

namespace stubs {
struct Drop {
  float x, y;
  int32_t typ, amount;
  TRicht richt;
};
// Every drop ever made, in order; nothing is removed.
extern std::vector<Drop> drops;
// The items lying in the world until the player picks them up. They move only towards him.
struct LyingItem {
  float x, y;
  int32_t typ, amount;
};
extern std::vector<LyingItem> lying;
void reset_actor_stubs();
}  // namespace stubs

}  // namespace vdx
