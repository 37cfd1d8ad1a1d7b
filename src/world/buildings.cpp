/*
 * Stamps the shared blueprint into the level layers and keeps the table of rectangles that
 * buildings occupy. add_building cleans and measures the blueprint, settles the place, registers
 * it, prepares and clears the ground, stamps the cells and last applies rules by name; later
 * passes change what earlier ones wrote, so their order matters. The blueprint must be loaded
 * beforehand, because the name passed in does not load it. copy_building_region works the other
 * way and fills the blueprint from the level. Rows count upward, so minr is a building's lowest
 * row.
 */
#include "world/buildings.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>

#include "actors/monsters.h"
#include "world/gameview.h"
#include "shell/errorlog.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "world/arcade.h"
#include "world/blocks.h"
#include "world/celltests.h"
#include "world/containers.h"
#include "world/mouseaction.h"
#include "world/particles.h"

namespace vdx {

namespace {

// Both grids are stored column by column: cell (i, j) sits at i * B + j, so column 3, row 4 is
// index 154.
constexpr int32_t B = BLUEPRINT_SIZE;

// The three setters drop writes outside the grid, so islands, margins and door space may reach
// past the border without a check by the caller.
void set_front(int32_t x, int32_t y, uint8_t v) {
  if (in_grid(x, y)) levelmap[cell_index(x, y)] = v;
}
void set_back(int32_t x, int32_t y, uint8_t v) {
  if (in_grid(x, y)) levelback[cell_index(x, y)] = v;
}
void set_liquid(int32_t x, int32_t y, uint8_t v) {
  if (in_grid(x, y)) levelliquid[cell_index(x, y)] = v;
}

// A tree (back values lo..hi) from row y upward for 41 rows, with the lianas beside it.
void clear_tree(int32_t x, int32_t y, int lo, int hi) {
  for (int32_t k = 0; k <= 40; ++k) {
    const int32_t r = y + k;
    const int v = back_at(x, r);
    // A gap does not end the search: tree cells above it, up to row y + 40, are still removed.
    // Lianas go only where they touch a cleared cell.
    if (v < lo || v > hi) continue;
    set_back(x, r, 0);
    if (map_at(x - 1, r) == 190) set_front(x - 1, r, 0);
    if (map_at(x + 1, r) == 190) set_front(x + 1, r, 0);
  }
}

std::string lower(const std::string& s) {
  std::string o = s;
  // tolower is undefined for negative values, which a plain char can hold for letters beyond
  // ASCII; hence the cast.
  for (char& ch : o) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return o;
}

}  // namespace

// Returns lowest and highest column, then lowest and highest row. The start values are reversed,
// so a blueprint without valid cells gives 49, 0, 49, 0. Unlike add_building, it does not change
// the blueprint.
std::array<int32_t, 4> compute_blueprint_bounds() {
  std::array<int32_t, 4> b = {49, 0, 49, 0};
  for (int32_t i = 0; i < B; ++i)
    for (int32_t j = 0; j < B; ++j) {
      const int32_t f = blueprint.front[static_cast<size_t>(i * B + j)];
      const int32_t k = blueprint.back[static_cast<size_t>(i * B + j)];
      if ((f != 0 && valid_blueprint_cell(f)) || (k != 0 && valid_blueprint_cell(k))) {
        b[0] = std::min(b[0], i), b[1] = std::max(b[1], i);
        b[2] = std::min(b[2], j), b[3] = std::max(b[3], j);
      }
    }
  return b;
}

// Returns false and stores nothing when the table is full.
bool add_building_rect(int32_t x1, int32_t x2, int32_t y1, int32_t y2) {
  if (building_rect_count < 0 || building_rect_count >= BUILDING_RECT_MAX) return false;
  building_rects[static_cast<size_t>(building_rect_count++)] = {x1, x2, y1, y2};
  return true;
}

// x and y go in as the place and come out moved, unless the blueprint is empty. Dropped and
// replaced values are written into the shared blueprint itself, so stamping it again without
// reloading repeats the same shrine choice.
void add_building(int32_t& x, int32_t& y, int32_t mode, const std::string& sName) {
  try {
    const std::string name = lower(sName);
    // Bounds, and the values that change as they are read.
    int32_t minc = 49, maxc = 0, minr = 49, maxr = 0;
    bool any = false;
    for (int32_t i = 0; i < B; ++i)
      for (int32_t j = 0; j < B; ++j) {
        int32_t& f = blueprint.front[static_cast<size_t>(i * B + j)];
        int32_t& k = blueprint.back[static_cast<size_t>(i * B + j)];
        // Shared files may hold anything: a value that is no block is dropped.
        if (!valid_blueprint_cell(f)) f = 0;
        if (!valid_blueprint_cell(k)) k = 0;
        if (f == 0 && k == 0) continue;
        any = true;
        minc = std::min(minc, i), maxc = std::max(maxc, i);
        minr = std::min(minr, j), maxr = std::max(maxr, j);
        // One in three becomes 127, the others one of 90 to 94.
        if (f == 95) f = Random(3) == 0 ? 127 : 90 + Random(5);
        // In the hotel the arena gate becomes a removable wall. Its portal is dropped here, before
        // the stamp could register it with add_portal.
        if (name == "hotel") {
          if (f == 246) f = 247;
          else if (f == 118) f = 0;
        }
      }
    if (!any) return;

    // A random place.
    if (x < 1 && y < 1) {
      x = Random(14960) + 20;
      const int32_t h = levelheight[static_cast<size_t>(x)];
      switch (mode) {
        case 0: y = Random(1000); break;
        case 1: y = Random(round_even32(static_cast<double>(h - 1000))) + 1000; break;
        // With ground at 5000 this gives rows 1000 to 4999, below the surface.
        case 2: y = h; break;
        case 3: y = h + 610; break;
        case 4: y = h + 1510; break;
        default: break;
      }
    }
    // Later buildings keep their distance; a full table only stops the registering.
    add_building_rect(x + minc, x + maxc, y + minr, y + maxr);

    // A floating island under a building in the sky.
    if (mode == 3 || mode == 4) {
      // The island reaches 6 to 15 columns past the building on either side. Each column has grass
      // at minr - 1, two rows of packed earth below it, and then 1 to 12 rows of value 190 in the
      // back layer, which makes the underside ragged.
      const int32_t c0 = minc - 6 - Random(10);
      const int32_t c1 = maxc + 6 + Random(10);
      for (int32_t c = c0; c <= c1; ++c) {
        const int32_t d = Random(12);
        for (int32_t r = minr - 4 - d; r <= minr - 1; ++r) {
          if (r < minr - 3) set_back(x + c, y + r, 190);
          else if (r == minr - 1) set_front(x + c, y + r, 15);
          else set_front(x + c, y + r, 4);
        }
      }
    }
    // No liquid runs into the site.
    for (int32_t c = minc - 6; c <= maxc + 6; ++c)
      for (int32_t r = minr - 1; r <= maxr + 20; ++r)
        if (is_liquid(liquid_at(x + c, y + r))) set_liquid(x + c, y + r, 0);
    // Clear the site.
    const bool tight = name == "tutorial" || name == "shrine" || name == "knightsplace" ||
                       name == "knightsplace2" || name == "merchant" || name == "cauldron" ||
                       name == "minershop" || name == "underfood";
    // The named buildings clear only their own columns; the rest also clear two columns on either
    // side.
    const int32_t m = tight ? 0 : 2;
    for (int32_t c = minc - m; c <= maxc + m; ++c)
      for (int32_t r = minr; r <= maxr + 1; ++r) {
        const int32_t wx = x + c, wy = y + r;
        if (!in_grid(wx, wy)) continue;
        set_front(wx, wy, 0);
        // Clearing upward from here also takes the part of the tree above the site, which would
        // otherwise be left hanging.
        if ((mode == 2 || mode == 3) && is_interactive_back(back_at(wx, wy))) clear_tree(wx, wy, 220, 239);
        set_liquid(wx, wy, 0);
      }
    // The inn gets a foundation.
    if (mode == 2 && name == "foodinn")
      for (int32_t c = minc; c <= maxc; ++c)
        for (int32_t r = minr - 3; r <= minr - 1; ++r)
          if (in_grid(x + c, y + r) && map_at(x + c, y + r) == 0) set_front(x + c, y + r, 4);
    // Stamp.
    for (int32_t i = 0; i <= maxc; ++i)
      for (int32_t j = 0; j <= maxr; ++j) {
        const int32_t wx = x + i, wy = y + j;
        if (!in_grid(wx, wy)) continue;
        const int32_t f = blueprint.front[static_cast<size_t>(i * B + j)];
        const int32_t k = blueprint.back[static_cast<size_t>(i * B + j)];
        // Zero cells write nothing, so the back layer of the landscape shows through where the
        // blueprint has none.
        if (f > 0) set_front(wx, wy, static_cast<uint8_t>(f));
        if (k > 0) set_back(wx, wy, static_cast<uint8_t>(k));
        // The portal gets the name as the caller spelled it, not the lower-case copy used for the
        // rules.
        if (f == 118) add_portal(wx, wy, sName, false, false);
        // Runs after the back value is written, so trees drawn in the blueprint are removed too,
        // except in "island" and "tutorial".
        if (name != "island" && name != "tutorial" && in_range(back_at(wx, wy), 220, 229))
          clear_tree(wx, wy, 220, 229);
      }
    // Rules by name.
    if (name == "pool") {
      for (int32_t c = minc + 5; c <= maxc - 9; ++c)
        for (int32_t r = minr + 1; r <= 9; ++r)
          if (in_grid(x + c, y + r) && map_at(x + c, y + r) == 0) set_liquid(x + c, y + r, 150);
      // A coin in every second row of one column.
      for (int32_t r = minr + 7; r <= maxr; ++r)
        if (r % 2 == 0) set_front(x + minc + 11, y + r, 240);
    } else if (name == "deeproom01") {
      for (int32_t c = minc + 4; c <= maxc - 4; ++c)
        for (int32_t r : {minr + 1, minr + 2, minr + 10, minr + 11})
          if (in_grid(x + c, y + r) && map_at(x + c, y + r) == 0) set_liquid(x + c, y + r, 160);
    } else if (name == "tower") {
      // Coins in every third column to the right of the tower, outside its registered rectangle.
      for (int32_t c = maxc + 4; c <= maxc + 24; ++c)
        if (c % 3 == 0) set_front(x + c, y + maxr - 4, 240);
    } else if (name == "monsterbox") {
      const int32_t gx = x + minc + 12;
      const int32_t gy = get_groundheight(x + minc + 18, y + minr);
      add_monster(static_cast<float>(gx), static_cast<float>(gy), 5, true, false);
      add_monster(static_cast<float>(gx), static_cast<float>(gy), 52, true, false);
    }
    // Room beside and above doors; no potion plants inside.
    for (int32_t c = x + minc; c <= x + maxc; ++c)
      for (int32_t r = y + minr; r <= y + maxr; ++r) {
        const int v = map_at(c, r);
        // Runs after the stamp, so walls drawn right beside a door are cut away as well: three
        // rows on either side and two cells above it.
        if (v == 104 || v == 210) {
          for (int32_t k = 0; k <= 2; ++k) set_front(c - 1, r + k, 0), set_front(c + 1, r + k, 0);
          set_front(c, r + 1, 0);
          set_front(c, r + 2, 0);
        } else if (in_range(v, 170, 177) && name != "tutorial") {
          set_front(c, r, 0);
        }
      }
    // The returned place is the building's middle.
    x += (maxr + 1) / 2;
    y += (maxr + 1) / 2;
    if (cfg_errorlog) write_errorlog("Add Building successful: " + sName);
  } catch (const std::exception&) {
    write_errorlog("Error adding building");
  }
}

// Three levels of 20 rows, each 200 columns wide in total. The middle one is split 100 and 100
// instead of 50, 100, 50, so its inner wall does not line up with those above and below.
void add_dungeon(int32_t& x, int32_t& y) {
  try {
    add_building_rect(x, x + 200, y, y + 60);
    init_Room(x, y, 50, 20, -1);
    init_Room(x + 50, y, 100, 20, -1);
    init_Room(x + 150, y, 50, 20, -1);
    init_Room(x, y + 20, 100, 20, -1);
    init_Room(x + 100, y + 20, 100, 20, -1);
    init_Room(x, y + 40, 50, 20, -1);
    init_Room(x + 50, y + 40, 100, 20, -1);
    init_Room(x + 150, y + 40, 50, 20, -1);
  } catch (const std::exception&) {
    write_errorlog("Error adding dungeon");
  }
}

void copy_building_region() {
  blueprint.front.fill(0);
  blueprint.back.fill(0);
  // The two corners may be marked in any order. A region larger than the blueprint is cut off at
  // its right and top, and a smaller one leaves zeros.
  const int32_t x0 = std::min(capture_x1, capture_x2), x1 = std::max(capture_x1, capture_x2);
  const int32_t y0 = std::min(capture_y1, capture_y2), y1 = std::max(capture_y1, capture_y2);
  for (int32_t c = x0; c <= x1 && c - x0 < B; ++c)
    for (int32_t r = y0; r <= y1 && r - y0 < B; ++r) {
      const size_t i = static_cast<size_t>((c - x0) * B + (r - y0));
      blueprint.front[i] = map_at(c, r);
      blueprint.back[i] = back_at(c, r);
    }
}

// a and b are column offsets from x, c and d row offsets from y. An axis counts when either edge
// lies in the registered span: against columns 100 to 150, edges 140 and 160 count. Both axes must
// count for the same rectangle.
bool OverlapBuilding(int32_t x, int32_t y, int32_t a, int32_t b, int32_t c, int32_t d) {
  const int32_t n = std::clamp(building_rect_count, 0, BUILDING_RECT_MAX);
  for (int32_t i = 0; i < n; ++i) {
    const TBuildingRect& R = building_rects[static_cast<size_t>(i)];
    const bool in_x = in_range(x + a, R.x1, R.x2) || in_range(x + b, R.x1, R.x2);
    const bool in_y = in_range(y + c, R.y1, R.y2) || in_range(y + d, R.y1, R.y2);
    if (in_x && in_y) return true;
    // Edges up to 5 cells from the rectangle's lower left corner on both axes also count, even
    // when they lie outside it.
    const bool near_x = std::abs(x + a - R.x1) < 6 || std::abs(x + b - R.x1) < 6;
    const bool near_y = std::abs(y + c - R.y1) < 6 || std::abs(y + d - R.y1) < 6;
    if (near_x && near_y) return true;
  }
  return false;
}

}  // namespace vdx
