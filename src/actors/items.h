#pragma once
// Dropped items: what lies in the world until the player picks it up.
#include <cstdint>
#include <vector>

#include "actors/sprite.h"

namespace vdx {

class MeshPlayer;

struct LyingItem {
  float x, y;
  int32_t typ, amount;
};
// The items lying in the world, in the order they were dropped. They move only towards the
// player.
extern std::vector<LyingItem> lying_items;

// A dropped item of `amount` pieces at (nx, ny) moving in `newricht`.
void add_item(float nx, float ny, int32_t typ, int32_t amount, TRicht newricht);

// How near the player's position a lying item must be to be picked up.
inline constexpr float kPickupReach = 1.5f;

// Hands every lying item within reach of `p` to the inventory; an item that finds no room stays.
// What lies a little farther drifts towards him by `t` seconds' worth. Run once per player update.
void pick_up_items(const MeshPlayer& p, float t);

void reset_items();

namespace probe {
struct Drop {
  float x, y;
  int32_t typ, amount;
  TRicht richt;
};
// Every drop ever made, in order; nothing is removed.
extern std::vector<Drop> drops;
}  // namespace probe

}  // namespace vdx
