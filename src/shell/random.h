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
// A draw in [0, 1).
double random_float();
void randomize();  // seed from the clock

// Rounding to the nearest integer, halves to the even neighbour.
inline int64_t round_even(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
inline int32_t round_even32(double v) { return static_cast<int32_t>(std::nearbyint(v)); }
inline int32_t round_even32(float v) { return static_cast<int32_t>(std::nearbyintf(v)); }

}  // namespace vdx
