#pragma once
// The two halves of a creature's update share what one update decided.
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "actors/monsters.h"
#include "actors/player.h"
#include "shell/random.h"
#include "world/level.h"
#include "shell/helpers.h"
#include "world/blocks.h"

namespace vdx::monster_detail {

constexpr float pi = std::numbers::pi_v<float>;

struct Step {
  bool mark = false;  // restart the animation at the end of the update
  bool jump = false;  // the jump wish
  float px = 0, py = 0;
};

inline int32_t rnd(float v) { return round_even32(v); }
inline bool one_of(TStatus s, std::initializer_list<TStatus> l) {
  for (TStatus t : l)
    if (s == t) return true;
  return false;
}
inline uint8_t cell(float a, float b) { return map_at(rnd(a), rnd(b)); }
inline uint8_t liquid(float a, float b) { return liquid_at(rnd(a), rnd(b)); }

// The hop of blobs and toads, run among the decisions.
void hop(MeshMonster& m, Step& s);
// The movement proper, and the roll that replaces it.
void move(MeshMonster& m, Step& s);
void roll(MeshMonster& m, Step& s);

}  // namespace vdx::monster_detail
