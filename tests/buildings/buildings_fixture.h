#pragma once
// The one generated world of this test program (seeded, with the generated blueprints) and
// what its generation asked for, captured right after it was made.
#include <cstdint>
#include <string>
#include <vector>

#include "actors/stubs_world.h"
#include "world/containers.h"
#include "world/level.h"

namespace vdx::test {

struct Generation {
  std::vector<AddedMonster> monsters;
  std::array<TNpcSpawn, 200> npcs;
  std::array<TPortal, PORTAL_COUNT> portals;
  std::vector<TBuildingRect> rects;
  int32_t tutorial_row;
  std::vector<std::string> log;  // lines written to the error log while generating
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
