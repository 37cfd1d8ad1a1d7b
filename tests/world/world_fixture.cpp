/*
 * Lets tests change the global level arrays and leave them as they were. A Patch saves a rectangle
 * of cells, clears it for the test and writes the old values back when it is destroyed.
 * generated_world resets the global state, builds one world from a fixed seed and keeps its hash
 * and final seed for later calls, until world_spoiled makes the next call build it again.
 */
#include "support/harness.h"
#include "world_fixture.h"

#include "actors/group.h"
#include "actors/monsters.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "character/crafting.h"
#include "character/inventory.h"
#include "character/item_screens.h"
#include "character/looks.h"
#include "character/player.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/input.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/random.h"
#include "shell/records.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "shell/startup.h"
#include "world/billboards.h"
#include "world/browsers.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/levelgen.h"
#include "world/levelrender.h"
#include "world/lights.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"
#include "actors/projectiles.h"
#include "world/arcade.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"

namespace vdx::test {

Patch::Patch(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t y = y0; y <= y1; ++y) {
      // Cells outside the grid are skipped, so a rectangle may reach over an edge.
      if (!in_grid(x, y)) continue;
      const int32_t i = cell_index(x, y);
      saved_.push_back({i, levelmap[i], levelback[i], levelliquid[i]});
      levelmap[i] = levelback[i] = levelliquid[i] = 0;
    }
}

// Patches that overlap must go in reverse order of creation, or the cleared cells saved by the
// later one would be written back last.
Patch::~Patch() {
  for (const auto& s : saved_) {
    levelmap[s.i] = s.map;
    levelback[s.i] = s.back;
    levelliquid[s.i] = s.liquid;
  }
}

namespace {
// Takes the running hash h, so several arrays can be chained into one value; their order matters.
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
    reset_lights();
    reset_levelrender();
    reset_gameview();
    reset_weather();
    reset_mouseaction();
    reset_particles();
    reset_monsters();
    reset_projectiles();
    reset_worldfiles();
    reset_containers();
    reset_arcade();
    reset_billboards();
    reset_actors();
    player = nullptr;
    no_spawn = false;
    reset_loading();
    reset_kit2d();
    reset_capture();
    reset_playerdata();
    vdx::test::reset_screen_state();
    // Set after the resets, so that no draw made by them could shift the sequence.
    randseed = WORLD_SEED;
    init_level();
    // Braces evaluate from left to right. The randseed kept here is the one left after generation,
    // so it also shows a change in the number of draws.
    facts = {world_hash(), randseed};
    have_world = true;
  }
  return facts;
}

void world_spoiled() { have_world = false; }

}  // namespace vdx::test
