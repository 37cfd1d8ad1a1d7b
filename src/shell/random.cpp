/*
 * One shared seed drives every draw here, so equal seeds repeat the same sequence.
 */
#include "shell/random.h"

#include <chrono>

namespace vdx {

uint32_t randseed = 0;

static inline void advance() { randseed = randseed * 134775813u + 1u; }

int32_t Random(int32_t n) {
  advance();
  // From seed 0, the second Random(100) has seed 134775814; the product 13477581400 has high half
  // 3.
  uint64_t p = static_cast<uint64_t>(static_cast<uint32_t>(n)) * static_cast<uint64_t>(randseed);
  return static_cast<int32_t>(static_cast<uint32_t>(p >> 32));
}

double random_float() {
  advance();
  return static_cast<double>(randseed) * (1.0 / 4294967296.0);
}

void randomize() {
  auto t = std::chrono::system_clock::now().time_since_epoch();
  randseed = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(t).count());
}

}  // namespace vdx
