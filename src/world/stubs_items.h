#pragma once
// Stand-ins for world services the item rules call, until the world's own land.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "character/inventory.h"

#include "world/stubs_settings.h"
#include "world/level.h"
#include "world/stubs_world.h"

namespace vdx {

// The block value of a grid cell (levelmap), 0 = empty; cells outside the grid read as 0.
uint8_t levelmap_at(int32_t x, int32_t y);
constexpr int32_t level_width = 15000, level_height = 3000;


// A floating text at a world position for 2.5 s.
void add_gametext(const std::string& text, uint32_t colour, float x, float y, float z);

namespace stubs {
struct GameText {
  std::string text;
  uint32_t colour;
};
extern std::vector<GameText> gametexts;
void set_levelmap_cell(int32_t x, int32_t y, uint8_t v);
void reset_world_stubs();
}  // namespace stubs

}  // namespace vdx
