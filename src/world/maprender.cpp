#include "world/maprender.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <string>

#include "actors/player.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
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

int32_t map_block_class(uint8_t v) { return in(v, 1, 4) ? 1 : v; }

void map_eye_countdown(float ft) {
  if (player && player->nreadmap > 0) player->nreadmap -= ft;
}

namespace {

// The cells a walk visits: columns c0..c1 and rows r0..r1; runs are counted up to last_seen.
struct MapWindow {
  int32_t c0, c1, r0, r1, last_seen;
  bool empty() const { return c0 > c1 || r0 > r1; }
  bool operator==(const MapWindow&) const = default;
};

MapWindow map_window(int32_t W, int32_t H) {
  const float half = float(W / 2);
  const float cx = map_x - map_pan_x, cy = map_y + map_pan_y;
  MapWindow w{};
  w.c0 = std::max(round_even32(cx - 700), 0);
  // Columns right of the window show nothing, a portal's icon aside, and runs only reach right.
  w.c1 = std::min({round_even32(cx + 700), LEVEL_COLS - 1,
                   int32_t(std::ceil(float(W) + 16 * ui_scale_x - half + cx))});
  w.r0 = std::max(round_even32(cy - 500), 0), w.r1 = std::min(round_even32(cy + 500), LEVEL_ROWS - 1);
  if (w.empty()) return w;
  // Row r lands on Y = base - r. Rows whose two pixels and portal icon miss the window are
  // left out: each row's runs are its own, so the rest draws the same.
  const float base = 100 + map_y + map_pan_y;
  const float icon_drop = 12 * ui_scale_y + 2;
  w.r0 = std::max(w.r0, int32_t(std::floor(base - float(H) - icon_drop)));
  w.r1 = std::min(w.r1, int32_t(std::ceil(base + 2 + 16 * ui_scale_y)));
  // A run's count never needs to reach past the window's right edge.
  w.last_seen = std::min(LEVEL_COLS - 1, int32_t(std::ceil(float(W) - half + map_x - map_pan_x)) + 1);
  return w;
}

}  // namespace

void walk_map(MapPicture& out, int32_t W, int32_t H) {
  out.rects.clear();
  out.icons.clear();
  const MapWindow win = map_window(W, H);
  if (win.empty()) return;
  const int32_t c0 = win.c0, c1 = win.c1, r0 = win.r0, r1 = win.r1, last_seen = win.last_seen;
  const float half = float(W / 2);
  const float base = 100 + map_y + map_pan_y;
  const float n = player ? player->nreadmap : 0.0f;
  const float px = player ? player->x : 0.0f, py = player ? player->y : 0.0f;
  const float eye = n * 12 + 50;
  const int32_t eye_alpha = round_even32(n * 20) + 50;
  const int32_t rows = r1 - r0 + 1;
  run_last.assign(size_t(rows), -1);
  for (int32_t c = c0; c <= c1; ++c) {
    const float X = half + (float(c) - map_x) + map_pan_x;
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
        const bool top = r == LEVEL_ROWS - 1 || levelback[i + 1] == 0;
        if (seen) out.rects.push_back({X, Y, 2, 2, with_alpha(top ? 0xFF00AA00u : 0xFFFFAA88u, A)});
        continue;
      }
      const uint8_t l = levelliquid[i];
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
        if (map_block_class(levelmap[j]) != cls || levelknown[known_index(c2, r)] == 0) break;
        ++m;
      }
      last = c + m;
      const float w = float(m + 2);
      if (X < float(W) && X + w > 0 && Y < float(H) && Y + 2 > 0)
        out.rects.push_back({X, Y, w, 2, with_alpha(map_block_color(v), A)});
    }
  }
}

namespace {

// The terrain picture is composed into a render target and shown from there: its tens of
// thousands of rectangles would cost a software renderer many frames' time. It is composed
// again only when what it shows changes: the view, the eye, the window or a cell of the window.
struct MapView {
  int32_t w, h;
  float mx, my, pan_x, pan_y, scale_x, scale_y;
  float n;       // the eye's countdown: a little below 0 it still lowers the least alpha
  float px, py;  // the player, while the eye shows cells around him
  bool operator==(const MapView&) const = default;
};

MapView current_view(int32_t W, int32_t H) {
  MapView v{W, H, map_x, map_y, map_pan_x, map_pan_y, ui_scale_x, ui_scale_y, 0, 0, 0};
  if (!player) return v;
  v.n = player->nreadmap;
  if (v.n > 0) v.px = player->x, v.py = player->y;
  return v;
}

// Every byte of the four layers that the walk over the window reads, span by span.
template <class F>
void window_spans(const MapWindow& w, F&& span) {
  const int32_t last = std::max(w.c1, w.last_seen);
  const int32_t rows = w.r1 - w.r0 + 1;
  // The tree colour looks at the back-wall cell above the top row.
  const int32_t back_rows = rows + (w.r1 < LEVEL_ROWS - 1 ? 1 : 0);
  const int32_t k0 = w.r0 / 4, known_rows = w.r1 / 4 - k0 + 1;
  for (int32_t c = w.c0; c <= last; ++c) {
    const int32_t i = c * LEVEL_ROWS + w.r0;
    span(&levelmap[i], rows);
    span(&levelback[i], back_rows);
    span(&levelliquid[i], rows);
    if (c % 4 == 0 || c == w.c0) span(&levelknown[(c / 4) * KNOWN_ROWS + k0], known_rows);
  }
}

struct Composed {
  G2Texture* target = nullptr;  // the target holding the picture of `view` and `cells`
  MapView view{};
  MapWindow window{};
  std::vector<uint8_t> cells;
};
Composed composed;

bool cells_unchanged(const MapWindow& w) {
  if (!(w == composed.window)) return false;
  size_t at = 0;
  bool same = true;
  window_spans(w, [&](const uint8_t* p, int32_t n) {
    if (!same || at + size_t(n) > composed.cells.size() || std::memcmp(p, &composed.cells[at], size_t(n)) != 0)
      same = false;
    at += size_t(n);
  });
  return same && at == composed.cells.size();
}

void keep_cells(const MapWindow& w) {
  composed.window = w;
  composed.cells.clear();
  window_spans(w, [](const uint8_t* p, int32_t n) { composed.cells.insert(composed.cells.end(), p, p + n); });
}

// The target of the window's size; one made anew holds no picture yet.
G2Texture* map_target(int32_t W, int32_t H) {
  if (!texture_mgr) return nullptr;
  const std::string name = "MapRT" + std::to_string(W) + "x" + std::to_string(H);
  if (G2Texture* t = texture_mgr->find_texture(name)) return t;
  composed.target = nullptr;
  return create_render_target(name, W, H);
}

void draw_rects() {
  for (const MapRect& r : picture.rects) g2::primitives2d::draw_rect(r.x, r.y, r.w, r.h, r.color);
}

g2::Image painted;

// The picture is painted here and sent to the target whole: the device would cost about a
// microsecond a rectangle.
void compose(G2Texture* rt, int32_t W, int32_t H) {
  paint_map(picture, painted, W, H);
  rt->upload(painted);
  ++probe::map_compositions;
}

}  // namespace

void render_map() {
  try {
    const int32_t W = g2::gfx::client_width(), H = g2::gfx::client_height();
    G2Texture* rt = map_target(W, H);
    if (!rt) {
      walk_map(picture, W, H);
      draw_rects();
    } else {
      const MapView view = current_view(W, H);
      const MapWindow win = map_window(W, H);
      if (rt != composed.target || !(view == composed.view) || !cells_unchanged(win)) {
        composed.target = nullptr;
        walk_map(picture, W, H);
        compose(rt, W, H);
        composed.target = rt;
        composed.view = view;
        keep_cells(win);
      }
      g2::copy_render_target(rt);
    }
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

void reset_maprender() {
  composed = Composed{};
  picture = MapPicture{};
  painted = g2::Image{};
  probe::map_compositions = 0;
}

namespace {

// The pixels from..to (exclusive), clipped to 0..n, whose centres lie in the span: across, a
// centre on the left edge is inside; down, one on the lower edge (the device's rows count
// from the bottom, and a centre on the edge belongs to the pixel above the edge).
void covered_across(float a, float b, int32_t n, int32_t& from, int32_t& to) {
  from = std::max(0, int32_t(std::ceil(a - 0.5f)));
  to = std::min(n, int32_t(std::ceil(b - 0.5f)));
}
void covered_down(float a, float b, int32_t n, int32_t& from, int32_t& to) {
  from = std::max(0, int32_t(std::floor(a + 0.5f)));
  to = std::min(n, int32_t(std::floor(b + 0.5f)));
}

}  // namespace

// x * y / 255 as the software renderer reckons it; a blend adds the source's and the
// destination's products, each rounded apart.
constexpr uint8_t scaled(uint32_t x, uint32_t y) {
  const uint32_t t = x * y;
  return uint8_t((t + (t >> 8) + 128) >> 8);
}

void paint_map(const MapPicture& pic, g2::Image& img, int32_t W, int32_t H) {
  // scale[y][x] = scaled(x, y): every product a destination byte can meet.
  static const std::vector<uint8_t> scale = [] {
    std::vector<uint8_t> t(256 * 256);
    for (uint32_t y = 0; y < 256; ++y)
      for (uint32_t x = 0; x < 256; ++x) t[y * 256 + x] = scaled(x, y);
    return t;
  }();
  img.width = W, img.height = H;
  img.rgba.assign(size_t(W) * size_t(H) * 4, 0);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  for (const MapRect& r : pic.rects) {
    int32_t x0, x1, y0, y1;
    covered_across(r.x, r.x + r.w, W, x0, x1);
    covered_down(r.y, r.y + r.h, H, y0, y1);
    if (x0 >= x1) continue;
    const uint32_t a = r.color >> 24;
    const uint8_t src[4] = {scaled(r.color >> 16 & 255, a), scaled(r.color >> 8 & 255, a),
                            scaled(r.color & 255, a), scaled(a, a)};
    const uint8_t* keep = &scale[(255 - a) * 256];
    const size_t bytes = size_t(x1 - x0) * 4;
    for (int32_t y = y0; y < y1; ++y) {
      uint8_t* px = &img.rgba[(size_t(y) * size_t(W) + size_t(x0)) * 4];
      // The two products never sum above 255.
      for (size_t b = 0; b < bytes; ++b) px[b] = uint8_t(src[b & 3] + keep[px[b]]);
    }
  }
}

uint8_t map_marker_alpha(int32_t k, float ndist, int32_t i, double t) {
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
      const int32_t kx = std::clamp(round_even32(a->x / 4), 0, KNOWN_COLS - 1);
      const int32_t ky = std::clamp(round_even32(a->y / 4), 0, KNOWN_ROWS - 1);
      const int32_t k = std::max<int32_t>(levelknown[kx * KNOWN_ROWS + ky], 50);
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
  out.push_back({-1, 0, half - 20 + map_pan_x, 80 + map_pan_y, 255});
}

void render_MapEngine() {
  static std::vector<MapMarker> markers;
  const int32_t W = g2::gfx::client_width(), H = g2::gfx::client_height();
  walk_markers(markers, W);
  // A portrait draws only inside its square of 100 x scale pixels (the smaller ui scale):
  // one wholly outside the window is passed over, as each costs a clear of the depth buffer.
  const float reach = 100 * std::max(ui_scale_x, ui_scale_y);
  const auto outside = [&](const MapMarker& m, float scale) {
    const float side = reach * scale + 2;  // with room for the rounding of place and size
    return m.x >= float(W) || m.y >= float(H) || m.x + side <= 0 || m.y + side <= 0;
  };
  for (size_t i = 0; i < markers.size(); ++i) {
    const MapMarker& m = markers[i];
    try {
      const bool own = i + 1 == markers.size();
      if (m.icon >= 0)
        g2::render2d::draw_rect(m.x, m.y, 60, 60, uint32_t(m.alpha) << 24 | 0xFFFFFFu, gui_textures[size_t(m.icon)]);
      else if (own && !outside(m, 0.4f))
        render_2dPortrait(m.x, m.y, 0.4f, 0, true, false);
      else if (!own && !outside(m, 0.35f))
        render_2dPortrait(m.x, m.y, 0.35f, m.ntyp, false, false);
    } catch (const std::exception& e) {
      log_error("Error rendering mapEngine " + exception_text(e));
    }
  }
}

}  // namespace vdx
