#pragma once
// Shared helpers of the world tests: a patch of cleared cells that is put back afterwards, and
// the one generated world of this test program.
#include <cstdint>
#include <vector>

#include "world/level.h"

namespace vdx::test {

// Clears the rectangle x0..x1, y0..y1 (clipped to the grid) in all three layers and restores
// it when it goes out of scope, so a small fixture can sit anywhere, even inside a world.
class Patch {
 public:
  Patch(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  ~Patch();
  Patch(const Patch&) = delete;
  Patch& operator=(const Patch&) = delete;

 private:
  struct Saved {
    int32_t i;
    uint8_t map, back, liquid;
  };
  std::vector<Saved> saved_;
};

inline void set_map(int32_t x, int32_t y, uint8_t v) { levelmap[cell_index(x, y)] = v; }
inline void set_back(int32_t x, int32_t y, uint8_t v) { levelback[cell_index(x, y)] = v; }

// FNV-1a over the layers, the surface, sky and explored tables.
uint64_t world_hash();

constexpr uint32_t WORLD_SEED = 20261218u;

struct GeneratedWorld {
  uint64_t hash;
  uint32_t seed_after;  // randseed once generation ended
};
// Generates the seeded world the first time it is asked for (and again after a test called
// world_spoiled()); every later call only returns its facts.
const GeneratedWorld& generated_world();
void world_spoiled();

}  // namespace vdx::test
