#pragma once
// The level around the view: the walk over the visible cells (which also does the world's
// per-cell work there) and the drawing of what the walk decided.
#include <cstdint>
#include <vector>

#include "shell/asset_tables.h"

namespace vdx {

// One visible cell as the walk decided it; the drawing step only reads these.
struct CellDraw {
  int32_t x = 0, y = 0;
  int32_t v = 0;         // the value drawn (doors and torches already adjusted)
  uint8_t pass = 1;      // 2 back walls, 1 block layer
  uint8_t flash = 0;     // ores and crystals sparkle: ambient of the morning
  uint8_t pair = 0;      // draws the double-width mesh
  uint8_t trap_side = 0; // arrow trap: 1 below, 2 above, 3 left, 4 right, 0 none
  uint8_t door = 0;      // a door with ground below: opens and closes
  uint8_t shake = 0;     // dug block or chopped trunk trembles by (jx, jy)
  float jx = 0, jy = 0;
  float turret_angle = 0;
  G2MeshInst* mesh = nullptr;
  G2Texture* diffuse = nullptr;
  G2Texture* specular = nullptr;
  G2Texture* normals = nullptr;
};

extern float flash_timer;
extern std::vector<CellDraw> level_cells;  // this frame's drawn cells, walk order
struct LevelWalkStats {
  int32_t visited[3] = {0, 0, 0};  // cells visited per pass (index 1 and 2)
  int32_t columns[3] = {0, 0, 0};
  int32_t rows[3] = {0, 0, 0};
};
extern LevelWalkStats level_walk_stats;

// Frame set-up and the walk: the world changes, no drawing.
void level_walk(float x, float y);
// Draws level_cells.
void level_draw();
// Both, with the ambient restored at the end.
void render_level(float x, float y);

void reset_levelrender();

}  // namespace vdx
