/*
 * Draws the map screen in two layers: explored terrain as coloured rectangles with portal icons
 * over them, and markers for actors. In each layer a walk fills a plain list and a render function
 * sends that list to the device. Terrain is placed around map_x and map_y, markers around the
 * player, and both are shifted by the same pan, so the layers line up while map_x and map_y hold
 * the player's position.
 */
#include "world/maprender.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "actors/player.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/portraits.h"
#include "shell/random.h"
#include "story/map.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/meshes.h"

namespace vdx {

namespace {

bool in(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// A value the colour table leaves out keeps one colour of its own, spread over mid tones so
// neighbouring values tell apart.
uint32_t unlisted_color(uint8_t v) {
  // The remainder keeps each channel within 0x60 to 0xDF. For value 30 the red is 30 * 53 = 1590,
  // which leaves 54 after division by 128, and 96 + 54 = 150.
  const uint32_t r = 0x60u + (v * 53u) % 0x80u, g = 0x60u + (v * 97u) % 0x80u,
                 b = 0x60u + (v * 29u) % 0x80u;
  return 0xFF000000u | r << 16 | g << 8 | b;
}

uint32_t with_alpha(uint32_t c, int32_t a) {
  return (c & 0x00FFFFFFu) | static_cast<uint32_t>(std::clamp(a, 0, 255)) << 24;
}

// Per row of the window: the last column the latest run in it covers.
std::vector<int32_t> run_last;
MapPicture picture;

}  // namespace

uint32_t map_block_color(uint8_t v) {
  if (in(v, 1, 4)) return 0xFFBB8877u;
  if (in(v, 14, 16)) return 0xFF66FF11u;
  if (in(v, 150, 159)) return 0xFF0000FFu;
  if (in(v, 160, 169)) return 0xFFFF0000u;
  switch (v) {
    case 5: return 0xFF888888u;
    case 6: return 0xFF333322u;
    case 7: return 0xFFFFBBAAu;
    case 8: return 0xFFBBBBBBu;
    case 9: return 0xFFDDDDDDu;
    case 10: return 0xFFFFDD88u;
    case 11: return 0xFFFFFF00u;
    case 12: return 0xFFDDDDFFu;
    case 13: return 0xFFFFAACCu;
    case 20: return 0xFFFFFFFFu;
    case 116: return 0xFFFFAA88u;
    default: return unlisted_color(v);
  }
}

// A run is painted in its first cell's colour, so values may share a class only if map_block_color
// gives them the same colour, as it does for 1 to 4.
int32_t map_block_class(uint8_t v) { return in(v, 1, 4) ? 1 : v; }

void map_eye_countdown(float ft) {
  if (player && player->nreadmap > 0) player->nreadmap -= ft;
}

// Goes through the columns from left to right. A run of one class within a row is emitted once, at
// its leftmost cell, and run_last makes the later columns skip the cells it covers. Both lists are
// cleared first, so an early return leaves them empty.
void walk_map(MapPicture& out, int32_t W, int32_t H) {
  out.rects.clear();
  out.icons.clear();
  const float half = float(W / 2);
  const float cx = map_x - map_pan_x, cy = map_y + map_pan_y;
  const int32_t c0 = std::max(round_even32(cx - 700), 0);
  // Columns right of the window show nothing, a portal's icon aside, and runs only reach right.
  const int32_t c1 = std::min({round_even32(cx + 700), LEVEL_COLS - 1,
                               int32_t(std::ceil(float(W) + 16 * ui_scale_x - half + cx))});
  int32_t r0 = std::max(round_even32(cy - 500), 0), r1 = std::min(round_even32(cy + 500), LEVEL_ROWS - 1);
  if (c0 > c1 || r0 > r1) return;
  // Row r lands on Y = base - r. Rows whose two pixels and portal icon miss the window are
  // left out: each row's runs are its own, so the rest draws the same.
  const float base = 100 + map_y + map_pan_y;
  const float icon_drop = 12 * ui_scale_y + 2;
  r0 = std::max(r0, int32_t(std::floor(base - float(H) - icon_drop)));
  r1 = std::min(r1, int32_t(std::ceil(base + 2 + 16 * ui_scale_y)));
  if (r0 > r1) return;
  const float n = player ? player->nreadmap : 0.0f;
  const float px = player ? player->x : 0.0f, py = player ? player->y : 0.0f;
  // With nreadmap at 10 the eye shows cells within 170 of the player at alpha 250. At zero, the 50
  // left in eye_alpha is the least alpha an explored cell is drawn with.
  const float eye = n * 12 + 50;
  const int32_t eye_alpha = round_even32(n * 20) + 50;
  const int32_t rows = r1 - r0 + 1;
  run_last.assign(size_t(rows), -1);
  // A run's count never needs to reach past the window's right edge.
  const int32_t last_seen = std::min(LEVEL_COLS - 1, int32_t(std::ceil(float(W) - half + map_x - map_pan_x)) + 1);
  for (int32_t c = c0; c <= c1; ++c) {
    const float X = half + (float(c) - map_x) + map_pan_x;
    // One explored byte covers 4 by 4 cells: column 9, row 6 reads the byte at column 2, row 1.
    const uint8_t* known_col = &levelknown[(c / 4) * KNOWN_ROWS];
    const int32_t col = c * LEVEL_ROWS;
    for (int32_t r = r0; r <= r1; ++r) {
      const int32_t k = known_col[r / 4];
      if (k == 0 && !(n > 0 && dist2d(float(c), float(r), px, py) < eye)) continue;
      const float Y = base - float(r);
      const int32_t A = std::max(k, eye_alpha);
      const int32_t i = col + r;
      const uint8_t v = levelmap[i];
      if (v == 118 || v == 119)
        out.icons.push_back({v, round_even32(X - 16 * ui_scale_x), round_even32(Y - 10 * ui_scale_y)});
      const bool seen = X < float(W) && X + 2 > 0 && Y < float(H) && Y + 2 > 0;
      const uint8_t b = levelback[i];
      if (in(b, 220, 229)) {
        // Rows count upwards, so i + 1 is the cell above. The last row is tested first, because i
        // + 1 would there belong to the next column.
        const bool top = r == LEVEL_ROWS - 1 || levelback[i + 1] == 0;
        if (seen) out.rects.push_back({X, Y, 2, 2, with_alpha(top ? 0xFF00AA00u : 0xFFFFAA88u, A)});
        continue;
      }
      const uint8_t l = levelliquid[i];
      // A run from the left may pass under a background or liquid cell, as the look-ahead checks
      // only block class and explored byte. The cell's own rectangle comes later in the list and
      // so lies on top.
      if (in(l, 150, 169)) {
        if (seen) out.rects.push_back({X, Y, 2, 2, with_alpha(l < 160 ? 0xFF0000FFu : 0xFFFF0000u, A)});
        continue;
      }
      if (v == 0) continue;
      int32_t& last = run_last[size_t(r - r0)];
      // Covered when the run through the left neighbour reaches this cell.
      if (c > c0 && last >= c) continue;
      const int32_t cls = map_block_class(v);
      int32_t m = 0;
      for (int32_t c2 = c + 1; c2 <= last_seen; ++c2) {
        const int32_t j = c2 * LEVEL_ROWS + r;
        // An unexplored cell ends the run even where the eye shows it; it then starts a run of its
        // own with its own alpha.
        if (map_block_class(levelmap[j]) != cls || levelknown[known_index(c2, r)] == 0) break;
        ++m;
      }
      // Equal cells from column 10 to 13 give m = 3: columns 11 to 13 are skipped later, and the
      // width is 5, because each cell is two pixels wide but only one pixel from the next.
      last = c + m;
      const float w = float(m + 2);
      if (X < float(W) && X + w > 0 && Y < float(H) && Y + 2 > 0)
        out.rects.push_back({X, Y, w, 2, with_alpha(map_block_color(v), A)});
    }
  }
}

void render_map() {
  try {
    walk_map(picture, g2::gfx::client_width(), g2::gfx::client_height());
    for (const MapRect& r : picture.rects) g2::primitives2d::draw_rect(r.x, r.y, r.w, r.h, r.color);
    // Icons go over the terrain: a one-pixel overlap is all the order would change.
    if (!picture.icons.empty()) {
      begin_icon_batch();
      for (const MapIcon& ic : picture.icons) {
        render_2dMesh(ic.x, ic.y, 0.25f, get_mesh(ic.v, 0, 0), true, false, ic.v);
        g2::set_depth_test(false);
      }
      end_icon_batch();
    }
  } catch (const std::exception& e) {
    log_error("Error rendering map " + exception_text(e));
  }
}

uint8_t map_marker_alpha(int32_t k, float ndist, int32_t i, double t) {
  // A ramp that starts over each second, shifted by a tenth of a second per place in the list. k =
  // 100, ndist = 10, i = 3 and t = 2.5 give 10 + 80 + 50 = 140.
  const int32_t sum = round_even32(float(k) / 5 - ndist) + (10 * i + round_even32(100 * t)) % 100 + 50;
  return static_cast<uint8_t>(static_cast<uint32_t>(sum) & 0xFFu);
}

void walk_markers(std::vector<MapMarker>& out, int32_t W) {
  out.clear();
  // Without a player there is nobody to place the markers around.
  if (!player || !engine) return;
  const float half = float(W / 2);
  const float n = player->nreadmap;
  for (int32_t i = 0; i < engine->group_count(); ++i) {
    try {
      const auto* a = dynamic_cast<const MSSprite*>(engine->group_item(i));
      if (!a) continue;
      // The clamps keep the index inside levelknown for an actor beyond the level's edge. An
      // unexplored place counts as 50.
      const int32_t kx = std::clamp(round_even32(a->x / 4), 0, KNOWN_COLS - 1);
      const int32_t ky = std::clamp(round_even32(a->y / 4), 0, KNOWN_ROWS - 1);
      const int32_t k = std::max<int32_t>(levelknown[kx * KNOWN_ROWS + ky], 50);
      // The eye widens the reach from 80 at zero to 280 at 1. Type 1001 is exempt from the
      // distance limit.
      if (a->ndist >= n * 200 + 80 && a->ntyp != 1001) continue;
      const float X = half + (a->x - player->x) + map_pan_x;
      const float Y = 100 - a->y + player->y + map_pan_y;
      if (a->nart == nart_item && (a->ntyp == 1001 || a->ntyp == 1002))
        out.push_back({a->ntyp - 914, a->ntyp, X - 30, Y - 30, map_marker_alpha(k, a->ndist, i, scene_time)});
      else if (a->nart == nart_monster || a->nart == nart_npc)
        out.push_back({-1, a->ntyp, X - 20, Y - 20, 255});
    } catch (const std::exception& e) {
      log_error("Error rendering mapEngine " + exception_text(e));
    }
  }
  // Has to stay last: render_MapEngine tells the player's portrait by its place in the list, not
  // by its type.
  out.push_back({-1, 0, half - 20 + map_pan_x, 80 + map_pan_y, 255});
}

void render_MapEngine() {
  static std::vector<MapMarker> markers;
  walk_markers(markers, g2::gfx::client_width());
  for (size_t i = 0; i < markers.size(); ++i) {
    const MapMarker& m = markers[i];
    try {
      if (m.icon >= 0)
        g2::render2d::draw_rect(m.x, m.y, 60, 60, uint32_t(m.alpha) << 24 | 0xFFFFFFu, gui_textures[size_t(m.icon)]);
      else if (i + 1 == markers.size())
        render_2dPortrait(m.x, m.y, 0.4f, 0, true, false);
      else
        render_2dPortrait(m.x, m.y, 0.35f, m.ntyp, false, false);
    } catch (const std::exception& e) {
      log_error("Error rendering mapEngine " + exception_text(e));
    }
  }
}

}  // namespace vdx
