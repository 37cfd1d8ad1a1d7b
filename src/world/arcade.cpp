// Stand-in: the dungeon generator; the arcade world is one closed room around the start point,
// so a game can start and a player can stand, and init_Room builds nothing.
#include "world/arcade.h"

#include "character/player.h"
#include "world/blocks.h"
#include "world/level.h"
#include "world/levelgen.h"

namespace vdx {

std::array<int32_t, 8> level_params = {};

namespace probe {
int32_t init_room_calls = 0;
}

void init_levelArcade() {
  clear_level();
  init_playerdata(!arcademode, false);
  // A stone room of 41 x 12 cells whose floor lies just below the start point (1100, 1471).
  for (int32_t x = 1080; x <= 1120; ++x)
    for (int32_t y = 1468; y <= 1481; ++y) {
      const bool wall = x == 1080 || x == 1120 || y <= 1470 || y == 1481;
      levelmap[cell_index(x, y)] = wall ? BLOCK_STONE : BLOCK_EMPTY;
      levelback[cell_index(x, y)] = 0;
    }
  for (int32_t x = 1080; x <= 1120; ++x) levelheight[x] = 1481;
  level_points[0] = {1100, 1474};
  level_point_count = 1;
}

void init_Room(int32_t, int32_t, int32_t, int32_t, int32_t) { ++probe::init_room_calls; }

void reset_arcade() {
  level_params = {};
  probe::init_room_calls = 0;
}

}  // namespace vdx
