#pragma once
// The one random generator of the game and the rounding every rule uses.
#include <cmath>
#include <cstdint>

namespace vdx {

// The generator's state; seeded once at start-up from the clock, or by tests.
extern uint32_t randseed;

// A draw below n: the high 32 bits of n x the new seed, both unsigned. n = 0 gives 0; a
// negative n gives the new seed less at most |n| (world generation relies on that).
int32_t Random(int32_t n);
// The same draw on a seed the caller holds, so hot loops can keep it in a register; the
// caller hands the seed back to randseed when it is done.
constexpr uint32_t RANDOM_MUL = 134775813u;
inline int32_t random_next(uint32_t& seed, int32_t n) {
  seed = seed * RANDOM_MUL + 1u;
  const uint64_t p = static_cast<uint64_t>(static_cast<uint32_t>(n)) * seed;
  return static_cast<int32_t>(static_cast<uint32_t>(p >> 32));
}

// A draw in [0, 1).
double random_float();
void randomize();  // seed from the clock

// Rounding to the nearest integer, halves to the even neighbour.
inline int64_t round_even(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
inline int32_t round_even32(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
inline int32_t round_even32(float v) { return static_cast<int32_t>(std::nearbyintf(v)); }

}  // namespace vdx
