/*
 * Moves a single block down by one cell when nothing holds it up. The cell's value picks one of
 * five rules, and each rule looks at the cells below or beside the block to decide whether it
 * drops. A call moves a block by one cell at most, so a long fall takes repeated calls.
 */
#include "world/falling.h"

#include <exception>
#include <string>

#include "shell/errorlog.h"
#include "shell/random.h"
#include "story/tutorial.h"
#include "world/arcade.h"
#include "world/blocks.h"
#include "world/containers.h"
#include "world/level.h"
#include "world/mouseaction.h"
#include "world/particles.h"

namespace vdx {

namespace {

bool is_light(int v) {
  switch (v) {
    case 11: case 70: case 71: case 80: case 101: case 111: case 112: case 113: case 120:
    case 121: case 122: case 128: case 129: case 130: case 201: case 202: case 248: case 249:
      return true;
    default:
      return in_range(v, 170, 189);
  }
}

bool is_wide(int v) {
  return in_range(v, 90, 100) || v == 102 || v == 103 || in_range(v, 105, 110) || v == 114 ||
         v == 115 || v == 117 || v == 127 || in_range(v, 131, 134);
}

bool is_hinged(int v) { return v == 104 || v == 118 || v == 119 || v == 210; }

}  // namespace

void calc_levelcell(int32_t x, int32_t y) {
  try {
    // Cells of a column lie next to each other, so i - 1 is the cell beneath; row 0 has none and
    // must leave here.
    if (!in_grid(x, y) || y <= 0) return;
    const int32_t i = cell_index(x, y);
    const uint8_t c = levelmap[i];
    const uint8_t below = levelmap[i - 1];
    auto fall = [&] {
      levelmap[i] = 0;
      levelmap[i - 1] = c;
    };
    if (in_range(c, 30, 39)) {
      // These values vanish over an empty cell instead of falling.
      if (below == 0) levelmap[i] = 0;
      return;
    }
    if (is_light(c)) {
      if (below != 0) return;
      if (c == 11)
        for (int k = 0; k < 8; ++k) {
          const int32_t r1 = Random(8);
          const int32_t r2 = Random(8);
          const int32_t life = 1000 + Random(500);
          spawn_debris_particle(true, false, life,
                                static_cast<float>(x) - 0.5f + static_cast<float>(r1) / 8.0f,
                                static_cast<float>(y) + static_cast<float>(r2) / 8.0f, 1.0f, 17,
                                false);
        }
      if (c == 112 || c == 128) drop_container(x, y);
      fall();
      return;
    }
    if (c == 84) {
      auto solid = [](int v) { return in_range(v, 1, 39); };
      // One neighbour of 1..39 at the left, at the right or beneath is enough to hold this block.
      if (!solid(below) && !solid(map_at(x - 1, y)) && !solid(map_at(x + 1, y))) fall();
      return;
    }
    if (is_wide(c)) {
      // Such a block rests on two columns: at (5, 8) both (5, 7) and (6, 7) must be empty before
      // it falls.
      if (below != 0 || map_at(x + 1, y - 1) != 0) return;
      // The cupboard's and commode's records move with them, so no fall loses the contents.
      if (c == 106 || c == 108) drop_container(x, y);
      fall();
      if (c == 102 && x == target_cell_x) target_cell_y = y - 1;
      return;
    }
    if (is_hinged(c) && below == 0) fall();
  } catch (const std::exception& e) {
    log_error(std::string("Error calculating level: ") + e.what());
  }
}

}  // namespace vdx
