#include "world_fixture.h"

#include "actors/monsters.h"
#include "actors/stubs_foundation.h"
#include "character/stubs_world.h"
#include "screens/ui_state.h"
#include "shell/random.h"
#include "shell/stubs_world.h"
#include "world/levelgen.h"
#include "world/stubs_world.h"
#include "world/stubs_foundation.h"
#include "character/stubs_foundation.h"

namespace vdx::test {

Patch::Patch(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t y = y0; y <= y1; ++y) {
      if (!in_grid(x, y)) continue;
      const int32_t i = cell_index(x, y);
      saved_.push_back({i, levelmap[i], levelback[i], levelliquid[i]});
      levelmap[i] = levelback[i] = levelliquid[i] = 0;
    }
}

Patch::~Patch() {
  for (const auto& s : saved_) {
    levelmap[s.i] = s.map;
    levelback[s.i] = s.back;
    levelliquid[s.i] = s.liquid;
  }
}

namespace {
uint64_t fnv(const void* data, size_t n, uint64_t h) {
  const auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

bool have_world = false;
GeneratedWorld facts;
}  // namespace

uint64_t world_hash() {
  uint64_t h = 1469598103934665603ull;
  h = fnv(levelmap, sizeof levelmap, h);
  h = fnv(levelback, sizeof levelback, h);
  h = fnv(levelliquid, sizeof levelliquid, h);
  h = fnv(levelheight, sizeof levelheight, h);
  h = fnv(levelsky, sizeof levelsky, h);
  h = fnv(levelknown, sizeof levelknown, h);
  return h;
}

const GeneratedWorld& generated_world() {
  if (!have_world) {
    reset_level_tables();
    reset_world_stubs();
    reset_world_stubs_world();
    reset_actor_stubs();
    reset_actor_stubs();
    reset_shell_stubs();
    reset_character_stubs();
    reset_ui_state();
    randseed = WORLD_SEED;
    init_level();
    facts = {world_hash(), randseed};
    have_world = true;
  }
  return facts;
}

void world_spoiled() { have_world = false; }

}  // namespace vdx::test
