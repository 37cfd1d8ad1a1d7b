#pragma once
// Stand-ins for world services of modules still to come (sky, level
// renderer, floating texts, particles, cameras): the least that world set-up and
// generation rely on.
#include <array>
#include <cstdint>
#include <string>

#include "character/inventory.h"
#include "shell/records.h"
#include "world/gameview.h"
#include "world/levelrender.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/worldfiles.h"

namespace vdx {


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

void reset_world_stubs_world();

}  // namespace vdx
