#pragma once
// The world grid and its side tables. Everything is one fixed, program-wide table that lives
// for the whole run; nothing is allocated per world.
#include <array>
#include <cstdint>
#include <string>

namespace vdx {

constexpr int32_t LEVEL_COLS = 15000;  // x 0..14999, left to right
constexpr int32_t LEVEL_ROWS = 3000;   // y 0..2999, bottom to top
constexpr int32_t LEVEL_CELLS = LEVEL_COLS * LEVEL_ROWS;
constexpr int32_t LEVEL_NONE = 3000;   // levelheight of a cleared column

constexpr int32_t KNOWN_COLS = LEVEL_COLS / 4;
constexpr int32_t KNOWN_ROWS = LEVEL_ROWS / 4;
constexpr int32_t SKY_COLS = LEVEL_COLS / 100;
constexpr int32_t SKY_ROWS = LEVEL_ROWS / 100;

// (x, y + 1) is index + 1 and (x + 1, y) is index + 3000.
constexpr int32_t cell_index(int32_t x, int32_t y) { return x * LEVEL_ROWS + y; }
constexpr bool in_grid(int32_t x, int32_t y) {
  return x >= 0 && x < LEVEL_COLS && y >= 0 && y < LEVEL_ROWS;
}
constexpr int32_t known_index(int32_t x, int32_t y) { return (x / 4) * KNOWN_ROWS + (y / 4); }
constexpr int32_t sky_index(int32_t x, int32_t y) { return (x / 100) * SKY_ROWS + (y / 100); }

// The three layers, one byte per cell at cell_index(x, y).
extern uint8_t levelmap[LEVEL_CELLS];     // front block values, 0 = empty
extern uint8_t levelback[LEVEL_CELLS];    // back walls, trees, lianas; 0 = none
extern uint8_t levelliquid[LEVEL_CELLS];  // 150..159 water, 160..169 lava (lowest fullest)

extern uint8_t levelknown[KNOWN_COLS * KNOWN_ROWS];  // explored map per 4 x 4 cells
extern int32_t levelheight[LEVEL_COLS];              // generated surface row; 3000 = none
extern uint8_t levelsky[SKY_COLS * SKY_ROWS];        // backdrop code per 100 x 100 cells

// Landscape zones: 1 desert, 2 snow, 3 abandoned lands, 4 lake land, 5 sea, 6 rock land,
// 7 forest land; 0 the plain land outside every zone.
struct TLandscape {
  int32_t x;     // start column; 0 = free record
  int32_t type;  // negated once taken
};
extern std::array<TLandscape, 20> landscapes;
extern int32_t landscape_width;  // not saved: a loaded world keeps the last generated value
// Start columns of the zones of types 2, 1, 3, 3, 4, 5, 6, 7 in this order.
extern std::array<int32_t, 8> landscape_starts;

struct TLevelPoint {
  int32_t x, y;
};
constexpr int32_t LEVEL_POINT_MAX = 100;
extern std::array<TLevelPoint, LEVEL_POINT_MAX> level_points;
extern int32_t level_point_count;

struct TBuildingRect {
  int32_t x1, x2, y1, y2;  // inclusive
};
constexpr int32_t BUILDING_RECT_MAX = 2000;
extern std::array<TBuildingRect, BUILDING_RECT_MAX> building_rects;
extern int32_t building_rect_count;

// One building: front grid then back grid, index column * 50 + row, row 0 at the bottom.
constexpr int32_t BLUEPRINT_SIZE = 50;
struct TBlueprint {
  std::array<int32_t, BLUEPRINT_SIZE * BLUEPRINT_SIZE> front;
  std::array<int32_t, BLUEPRINT_SIZE * BLUEPRINT_SIZE> back;
};
extern TBlueprint blueprint;
// min column, max column, min row, max row; 49, 0, 49, 0 when empty.
extern std::array<int32_t, 4> blueprint_bounds;
extern std::string building_name;

// The current world.
extern std::string world_name, char_name, world_file, last_name;
extern float respawn_x, respawn_y, respawn_z;
extern float view_x, view_y;  // camera point when there is no player
extern bool arcademode;
extern bool tutorial;
extern bool built_workbench;
extern int32_t tutorial_row;

// Byte reads that answer 0 outside the grid.
inline uint8_t map_at(int32_t x, int32_t y) {
  return in_grid(x, y) ? levelmap[cell_index(x, y)] : 0;
}
inline uint8_t back_at(int32_t x, int32_t y) {
  return in_grid(x, y) ? levelback[cell_index(x, y)] : 0;
}
inline uint8_t liquid_at(int32_t x, int32_t y) {
  return in_grid(x, y) ? levelliquid[cell_index(x, y)] : 0;
}

// Byte writes that do nothing outside the grid.
inline void put_map(int32_t x, int32_t y, uint8_t v) {
  if (in_grid(x, y)) levelmap[cell_index(x, y)] = v;
}
inline void put_liquid(int32_t x, int32_t y, uint8_t v) {
  if (in_grid(x, y)) levelliquid[cell_index(x, y)] = v;
}
// The surface row of a column; none (3000) outside the grid.
inline int32_t height_at(int32_t x) {
  return x >= 0 && x < LEVEL_COLS ? levelheight[x] : LEVEL_NONE;
}

// Every table of this module back to its start-up state (zero layers, no world).
void reset_level_tables();

}  // namespace vdx
