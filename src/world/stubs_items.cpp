/*
 * Keeps grid cells in a sparse map and posted texts in a list; the reset empties both and resets
 * the containers.
 */
#include "world/stubs_items.h"

#include <map>
#include <utility>

namespace vdx {

namespace stubs {
std::vector<GameText> gametexts;
static std::map<std::pair<int32_t, int32_t>, uint8_t> cells;
void set_levelmap_cell(int32_t x, int32_t y, uint8_t v) { cells[{x, y}] = v; }
void reset_world_stubs() {
  gametexts.clear();
  cells.clear();
  reset_containers();
}
}  // namespace stubs

// The bounds come first, so a value stored outside the grid still reads as 0.
uint8_t levelmap_at(int32_t x, int32_t y) {
  if (x < 0 || x >= level_width || y < 0 || y >= level_height) return 0;
  auto it = stubs::cells.find({x, y});
  return it == stubs::cells.end() ? 0 : it->second;
}

void add_gametext(const std::string& text, uint32_t colour, float, float, float) {
  stubs::gametexts.push_back({text, colour});
}

}  // namespace vdx
