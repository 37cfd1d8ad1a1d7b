#pragma once
// The items lying in the actor group as tests read them: what was dropped where, in order.
#include <cstdint>
#include <memory>
#include <vector>

#include "actors/group.h"
#include "actors/items.h"
#include "actors/sprite.h"

namespace vdx {

struct Drop {
  float x, y;
  int32_t typ, amount;
  TRicht richt;
};

inline std::vector<Drop> drops() {
  std::vector<Drop> out;
  for (const MeshItem* it : group_items()) out.push_back({it->x, it->y, it->ntyp, it->namount, it->richt});
  return out;
}

// Takes every item out of the group.
inline void clear_drops() {
  if (!engine) return;
  for (MeshItem* it : group_items()) engine->Remove(it);
}

}  // namespace vdx
