#pragma once
// Stand-ins for world services of modules still to come (containers and portals, sky, level
// renderer, floating texts, particles, cameras, buildings): the least that world set-up and
// generation rely on.
#include <array>
#include <cstdint>
#include <string>

#include "character/inventory.h"
#include "shell/records.h"
#include "world/gameview.h"
#include "world/levelrender.h"

namespace vdx {


struct TContainer {
  int32_t kind = 0;  // block value; 0 = free record
  int32_t spare = 0;
  int32_t x = 0, y = 0;
  std::array<TItemSlot, 49> slots = {};  // entry 7 * column + row
};
extern std::array<TContainer, 300> containers;
void clear_containers();  // kinds to 0; the slots keep their contents

struct TPortal {
  ShortString<20> name;  // empty = free record
  int32_t x = 0, y = 0;
  uint8_t known = 0;
};
extern std::array<TPortal, 100> portals;
extern int32_t known_portals;
void clear_portals();
// Registers a named portal (an empty name becomes "Portal n"); a name already taken or a full
// table registers nothing. With bolSetBlock the cell gets 118 (known) or 119.
void add_portal(int32_t x, int32_t y, const std::string& sName, bool bolSetBlock, bool bolKnown);

// Sky sprites: cleared and spread anew with every cleared world.
void clear_skysprites();
void init_skysprites(float y);
extern int32_t sky_state;  // read by the sky renderer; 0 after clearing


struct TGameText {
  float x = 0, y = 0, z = 0;
  float timer = 0;  // free while <= 0
  std::string text;
  uint32_t colour = 0;
};
extern std::array<TGameText, 10> game_texts;


void clear_particles3d();

// Buildings: reading a blueprint into `blueprint` and stamping it. Until they land, nothing is
// read or stamped and the position comes back unchanged (the rule for an empty blueprint).
void load_building(const std::string& name);
void add_building(int32_t& x, int32_t& y, int32_t mode, const std::string& sName);

void reset_world_stubs_world();

}  // namespace vdx
