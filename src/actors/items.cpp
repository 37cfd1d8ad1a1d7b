// Stand-in: the dropped items' actors (their flight, drawing and loot rolls); lying, drifting
// and picking up are the real ones.
#include "actors/items.h"

#include <algorithm>
#include <cmath>

#include "actors/player.h"
#include "character/inventory.h"
#include "shell/sound.h"
#include "story/tutorial.h"
#include "world/level.h"

namespace vdx {

std::vector<LyingItem> lying_items;

namespace probe {
std::vector<Drop> drops;
}

void add_item(float nx, float ny, int32_t typ, int32_t amount, TRicht newricht) {
  if (no_spawn) return;
  probe::drops.push_back({nx, ny, typ, amount, newricht});
  // A loot roll (id 0) is not rolled yet, and an empty stack is nothing to pick up.
  if (typ > 0 && amount > 0) lying_items.push_back({nx, ny, typ, amount});
}

namespace {

// The pick-up sound of an item id; 0 for the ids used at once, which sound on their own.
int32_t pickup_sound(int32_t id) {
  if (id >= 1000 && id <= 1002) return 0;
  if (id >= 170 && id <= 177) return 103;
  if (id >= 178 && id <= 199) return 94;
  if (id < 30) return 105;
  if (id < 1000) return 34;
  return 62;
}

}  // namespace

void pick_up_items(const MeshPlayer& p, float t) {
  if (p.status == TStatus::sterben) return;
  auto& items = lying_items;
  for (size_t i = 0; i < items.size();) {
    LyingItem& it = items[i];
    // Water and lava turn back into liquid and are never picked up.
    const bool liquid = it.typ >= 150 && it.typ <= 169;
    const float dist = std::hypot(it.x - p.x, it.y - p.y);
    // Onto the held stack of the same id first; never dropped again when there is no room.
    if (!liquid && dist < kPickupReach && add_itemslot(it.typ, it.amount, true, false)) {
      const int32_t k = pickup_sound(it.typ);
      // A magic skull or a torch taken leads the tutorial on.
      if (tutorial && (it.typ == 1001 || it.typ == 200)) ++tutorial_step;
      items.erase(items.begin() + std::ptrdiff_t(i));
      if (k) play_sfx(k, p.x, p.y, p.z);
      continue;
    }
    // What lies within 2 of the player drifts to him, quicker upwards than down.
    if (dist < 2) {
      it.x += it.x < p.x ? std::min(1.6f * t, p.x - it.x) : -std::min(1.6f * t, it.x - p.x);
      if (p.y < it.y) it.y -= std::min(1.6f * t, it.y - p.y);
      else if (p.y > it.y) it.y += std::min(5 * t, p.y - it.y);
    }
    ++i;
  }
}

void reset_items() {
  lying_items.clear();
  probe::drops.clear();
}

}  // namespace vdx
