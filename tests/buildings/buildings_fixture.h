#pragma once
// The one generated world of this test program (seeded, with the generated blueprints) and
// what its generation asked for, captured right after it was made.
#include <cstdint>
#include <string>
#include <vector>

#include "actors/group.h"
#include "actors/monsters.h"
#include "actors/pathfinder.h"
#include "actors/player.h"
#include "actors/sprite.h"
#include "world/containers.h"
#include "world/level.h"

namespace vdx::test {

// A creature of the group: its kind, actor kind, place and home (where it was asked for).
struct Creature {
  int32_t kind, nart;
  float x, y, startx, starty;
};
// The creatures of the actor group, in the order they were made.
std::vector<Creature> creatures();

struct Generation {
  std::vector<Creature> monsters;
  std::array<TNpcSpawn, 200> npcs;
  std::array<TPortal, PORTAL_COUNT> portals;
  std::vector<TBuildingRect> rects;
  int32_t tutorial_row;
  std::vector<std::string> log;  // the error log written while generating
  // The block layer of the columns near the start, the surface and the zones of every column.
  static constexpr int32_t near_x0 = 6900, near_x1 = 8100;
  std::vector<uint8_t> near_map, near_back;
  std::vector<int32_t> heights, zones;
  std::vector<TLevelPoint> points;
  uint8_t map(int32_t x, int32_t y) const {
    if (x < near_x0 || x >= near_x1 || y < 0 || y >= LEVEL_ROWS) return 0;
    return near_map[static_cast<size_t>((x - near_x0) * LEVEL_ROWS + y)];
  }
  uint8_t back(int32_t x, int32_t y) const {
    if (x < near_x0 || x >= near_x1 || y < 0 || y >= LEVEL_ROWS) return 0;
    return near_back[static_cast<size_t>((x - near_x0) * LEVEL_ROWS + y)];
  }
};

// Generates the world the first time; later calls only return what was captured.
const Generation& generation();

// Every module's state back to its start, app_dir at the generated program folder.
void reset_all();

// An empty blueprint with the given front cells {column, row, value}.
struct Cell {
  int32_t c, r, v;
};
void set_blueprint(std::initializer_list<Cell> front, std::initializer_list<Cell> back = {});

}  // namespace vdx::test
