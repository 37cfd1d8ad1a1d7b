/*
 * Defines the one copy of each world table and world setting, and resets them all in a single
 * function. Start values are written twice, here and in the reset, so change both together.
 */
#include "world/level.h"

#include <cstring>

namespace vdx {

uint8_t levelmap[LEVEL_CELLS];
uint8_t levelback[LEVEL_CELLS];
uint8_t levelliquid[LEVEL_CELLS];
uint8_t levelknown[KNOWN_COLS * KNOWN_ROWS];
int32_t levelheight[LEVEL_COLS];
uint8_t levelsky[SKY_COLS * SKY_ROWS];

std::array<TLandscape, 20> landscapes = {};
int32_t landscape_width = 0;
std::array<int32_t, 8> landscape_starts = {};
// Generating a world zeroes only the two counts, so entries at or past a count may be left from
// the previous world.
std::array<TLevelPoint, LEVEL_POINT_MAX> level_points = {};
int32_t level_point_count = 0;
std::array<TBuildingRect, BUILDING_RECT_MAX> building_rects = {};
int32_t building_rect_count = 0;
TBlueprint blueprint = {};
std::array<int32_t, 4> blueprint_bounds = {49, 0, 49, 0};
std::string building_name;

std::string world_name, char_name, world_file, last_name;
float respawn_x = 0, respawn_y = 0, respawn_z = 0;
float view_x = 0, view_y = 0;
bool arcademode = false;
bool tutorial = false;
bool built_workbench = false;
int32_t tutorial_row = 0;

void reset_level_tables() {
  std::memset(levelmap, 0, sizeof levelmap);
  std::memset(levelback, 0, sizeof levelback);
  std::memset(levelliquid, 0, sizeof levelliquid);
  std::memset(levelknown, 0, sizeof levelknown);
  // Surface rows become 0 here, not LEVEL_NONE: memset repeats one byte, so it could not write
  // 3000.
  std::memset(levelheight, 0, sizeof levelheight);
  std::memset(levelsky, 0, sizeof levelsky);
  landscapes = {};
  landscape_width = 0;
  landscape_starts = {};
  level_points = {};
  level_point_count = 0;
  building_rects = {};
  building_rect_count = 0;
  blueprint = {};
  // Minimums above maximums mark an empty blueprint; all zeros would mean cell 0, 0 is used.
  blueprint_bounds = {49, 0, 49, 0};
  building_name.clear();
  world_name.clear();
  char_name.clear();
  world_file.clear();
  last_name.clear();
  respawn_x = respawn_y = respawn_z = 0;
  view_x = view_y = 0;
  arcademode = tutorial = built_workbench = false;
  tutorial_row = 0;
}

}  // namespace vdx
