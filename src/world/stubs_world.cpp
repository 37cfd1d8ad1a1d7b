#include "world/stubs_world.h"

#include "world/level.h"

namespace vdx {

std::array<TContainer, 300> containers = {};
std::array<TPortal, 100> portals = {};
int32_t known_portals = 0;
int32_t sky_state = 0;
std::array<TGameText, 10> game_texts = {};

void clear_containers() {
  for (auto& c : containers) c.kind = 0;
}

void clear_portals() {
  known_portals = 0;
  for (auto& p : portals) {
    p.name.set("");
    p.known = 0;
  }
}

void add_portal(int32_t x, int32_t y, const std::string& sName, bool bolSetBlock, bool bolKnown) {
  for (int32_t i = 0; i < static_cast<int32_t>(portals.size()); ++i) {
    TPortal& p = portals[i];
    if (!p.name.empty()) {
      if (p.name.str() == sName) break;
      continue;
    }
    p.x = x;
    p.y = y;
    p.known = bolKnown ? 1 : 0;
    p.name.set(sName.empty() ? "Portal " + std::to_string(i + 1) : sName);
    known_portals = i;
    break;
  }
  if (bolSetBlock && in_grid(x, y)) levelmap[cell_index(x, y)] = bolKnown ? 118 : 119;
}

void clear_skysprites() {}
void init_skysprites(float) {}
void clear_particles3d() {}

void load_building(const std::string&) {}
void add_building(int32_t&, int32_t&, int32_t, const std::string&) {}

void reset_world_stubs_world() {
  containers = {};
  portals = {};
  known_portals = 0;
  sky_state = 0;
  game_texts = {};
}

}  // namespace vdx
