#include "world/effects.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>

#include "engine/backend.h"
#include "engine/clock.h"
#include "engine/gfx/render.h"
#include "shell/asset_tables.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "world/billboards.h"
#include "world/blocks.h"
#include "world/celltests.h"
#include "world/falling.h"
#include "world/gameview.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/meshes.h"
#include "world/particles.h"

namespace vdx {

g2::Texture2D* rt_texture1 = nullptr;
g2::Texture2D* rt_texture2 = nullptr;
g2::DepthSurface* rt_depth = nullptr;
std::vector<LiquidDraw> liquid_cells;
std::vector<GrassTuft> grass_tufts;
bool liquids_drawn = false;
g2::Rect liquids_rect;
namespace probe {
bool full_window_liquids = false;
}  // namespace probe

namespace {

// The targets live as long as the window's size; the module owns them.
std::unique_ptr<g2::TextureMgr> rt_mgr;

struct Window {
  int32_t x_hi = -1, x_lo = 0, y_hi = -1, y_lo = 0;
};

// The cells of the level walk around (x, y), clamped to the grid.
Window visible(float x, float y) {
  const int32_t zr = capture_mode && capture_zoom < 666 ? round_even32(zoom + capture_zoom)
                                                        : round_even32(zoom);
  const int32_t cx = round_even32(x), cy = round_even32(y);
  return {std::min(cx + view_right - zr, LEVEL_COLS - 1), std::max(cx - view_left + zr, 0),
          std::min(cy + view_up - zr, LEVEL_ROWS - 1), std::max(cy - view_down + zr, 0)};
}

float rf(int32_t n, float d) { return float(Random(n)) / d; }

// Liquid may enter: inside the grid and no natural ground there.
bool open_cell(int32_t x, int32_t y) { return in_grid(x, y) && check_empty(x, y); }

void grass_step(const Window& w) {
  const float t = float(scene_time);
  auto tuft = [](float x, float y, float z, float size, float rot, int32_t tex) {
    grass_tufts.push_back({x, y, z, size, rot, tex});
    render_grasbillboard(x, y, z, size, rot, grass_textures[size_t(tex)]);
  };
  for (int32_t x = w.x_hi; x >= w.x_lo; --x) {
    const int32_t zone = get_landscape(x);
    if (zone != 0 && zone != 3) continue;
    const int32_t surface = levelheight[x];
    const float fx = float(x);
    for (int32_t y = w.y_hi; y >= w.y_lo; --y) {
      const uint8_t v = levelmap[cell_index(x, y)];
      if ((v != 15 && v != 16) || y <= surface - 6) continue;
      const int32_t j = x % 5 + y % 4;
      const float fy = float(y);
      if (zone == 3 && j < 4) {
        if (x % 5 == 0) tuft(fx, fy + 1.4f, -0.9f, 0.75f, std::sin(fx + t) / 8, 5);
        else tuft(fx, fy + 1.4f, -0.9f, 0.75f, std::sin(fx + t) / 6, x % 2 == 0 ? 4 : 3);
      } else if (zone == 0 && j < 5) {
        if (x % 5 == 0) {
          tuft(fx, fy + 1.4f, -0.9f, 0.75f, std::sin(fx + t) / 8, 2);
        } else {
          const int32_t tex = x % 2 == 0 ? 0 : 1;
          tuft(fx, fy + 1.3f, -0.9f, float(x % 7) / 40 + 0.55f, std::sin(fx + t) / 6, tex);
          tuft(fx, fy + 1.4f, 1.0f, float(x % 11) / 50 + 0.7f, std::sin(fx + t) / 6, tex);
        }
      }
    }
  }
}

// The placement of a liquid or portal cell's mesh.
g2::Mat4 liquid_world(int32_t x, int32_t y, uint8_t l) {
  const float fx = float(x), fy = float(y);
  const uint8_t above = liquid_at(x, y + 1);
  if ((l >= 151 && l <= 159 && is_water(above)) || (l >= 161 && l <= 169 && is_lava(above)))
    return g2::Mat4::world({0.1f, 0.125f, 0.125f}, {}, {fx, fy, 0});
  if (is_liquid(l)) {
    const float k = float(l - (is_water(l) ? 150 : 160));
    return g2::Mat4::world({0.125f, 0.125f - k / 100, 0.125f}, {}, {fx, fy - k / 22, 0});
  }
  return g2::Mat4::world({0.125f, 0.125f, 0.125f}, {}, {fx, fy, 0});
}

void drips(int32_t x, int32_t y, uint8_t l) {
  const uint8_t below = liquid_at(x, y - 1);
  const bool full_below = is_water(l) ? below == 150 : below == 160;
  if (full_below || !check_empty(x, y - 1) || airoll >= 180) return;
  const float fx = float(x), fy = float(y);
  if (is_water(l)) {
    const float gx = fx - 1 + rf(8, 8), gy = fy + rf(8, 8), gs = rf(3, 10) + 0.01f;
    spawn_glow_particle(true, gx, gy, 1, gs, 9, 0xAA0000DDu);
    const float dx = fx - 1 + rf(8, 8), dy = fy - rf(8, 8);
    spawn_drop_particle(9, dx, dy, -0.1f, -0.05f, 0x5544AAFFu);
  } else {
    const int32_t life = 1000 + Random(500);
    const float bx = fx - 0.5f + rf(8, 8), by = fy + rf(8, 8);
    spawn_debris_particle(true, false, life, bx, by, 1, 17, false);
    const float d1x = fx - 1 + rf(8, 8), d1y = fy - rf(8, 8);
    spawn_drop_particle(9, d1x, d1y, -0.1f, -0.05f, 0x44FF0000u);
    const float d2x = fx - 1 + rf(8, 8), d2y = fy - rf(8, 8);
    spawn_drop_particle(9, d2x, d2y, -0.1f, -0.06f, 0x44FFFF00u);
  }
}

// Water and lava meet: the cell sets to stone, both liquids go, the steam rises.
void quench(int32_t x, int32_t y, int32_t ox, int32_t oy, bool right) {
  const int32_t i = cell_index(x, y);
  // A container keeps its block, or its record and the stored items would be lost.
  if (!is_container_block(levelmap[i])) levelmap[i] = 12;
  levelliquid[i] = 0;
  put_liquid(ox, oy, 0);
  const float fx = float(x), fy = float(y);
  const int32_t puffs = current_fps() + 1;
  for (int32_t k = 0; k < puffs; ++k) {
    const float px = fx + (right ? rf(20, 10) : rf(8, 10));
    const float py = fy + (right ? rf(8, 10) : rf(20, 10));
    spawn_smoke_particle(1, px, py, 1, false);
  }
}

// One unit moves from cell i into (tx, ty); the last unit leaves the cell empty.
void move_unit(int32_t i, int32_t tx, int32_t ty, uint8_t fresh, uint8_t last) {
  const int32_t t = cell_index(tx, ty);
  levelliquid[t] = levelliquid[t] == 0 ? fresh : uint8_t(levelliquid[t] - 1);
  levelliquid[i] = levelliquid[i] == last ? 0 : uint8_t(levelliquid[i] + 1);
}

void flow(int32_t x, int32_t y) {
  const int32_t i = cell_index(x, y);
  const uint8_t l = levelliquid[i];
  if (!is_liquid(l)) return;
  const bool water = is_water(l);
  const uint8_t first = water ? 150 : 160, last = water ? 159 : 169;
  auto mine = [&](uint8_t v) { return v >= first && v <= last; };
  auto not_full = [&](uint8_t v) { return v > first && v <= last; };
  // Down: into an empty cell or onto a part-filled one of the same kind, whatever its level.
  if (open_cell(x, y - 1)) {
    const uint8_t b = levelliquid[cell_index(x, y - 1)];
    if (b == 0 || not_full(b)) move_unit(i, x, y - 1, last, last);
  }
  // Sideways: into an empty cell, or toward one of the same kind that holds less.
  for (int32_t dx : {-1, 1}) {
    if (!mine(levelliquid[i]) || !open_cell(x + dx, y)) continue;
    const uint8_t s = levelliquid[cell_index(x + dx, y)];
    if (s == 0 || (not_full(s) && s > levelliquid[i])) move_unit(i, x + dx, y, last, last);
  }
  const uint8_t v = levelliquid[i];
  if (!mine(v)) return;
  const float fx = float(x), fy = float(y);
  const uint8_t above = liquid_at(x, y + 1);
  if (water) {
    if (!is_water(above) && airoll < 12 && Random(7) == 0) {
      const float bx = fx + rf(10, 10);
      const float by = fy + 0.5f + rf(2, 16) - float(v - 150) / 22;
      spawn_glow_particle(true, bx, by, 0, 0.1f, 7, 0xBB002288u);
    }
  } else if (above < 160 && airoll < 12) {
    const float sy = fy + rf(5, 10) - float(v - 160) / 22 + 0.5f;
    spawn_smoke_particle(1, fx, sy, 1, false);
    if (Random(2) == 0) {
      const float gx = fx - 0.5f + rf(8, 8), gy = fy + rf(8, 8);
      spawn_glow_particle(true, gx, gy, 1, 0.1f, 17, 0xBB880000u);
    }
  }
}

void liquid_walk(const Window& w) {
  for (int32_t x = w.x_hi; x >= w.x_lo; --x) {
    for (int32_t y = w.y_hi; y >= w.y_lo; --y) {
      const int32_t i = cell_index(x, y);
      const uint8_t l = levelliquid[i];
      const uint8_t b = levelmap[i];
      const bool portal = is_portal_block(b);
      if (!is_liquid(l) && !portal) continue;
      if (portal) calc_levelcell(x, y);  // portals fall here, not in the level walk
      LiquidDraw d{x, y, portal ? b : l, liquid_world(x, y, l)};
      if (l > 0) {
        drips(x, y, l);
        d.left = !is_liquid(liquid_at(x - 1, y));
        d.right = !is_liquid(liquid_at(x + 1, y));
        d.lid = !is_liquid(liquid_at(x, y + 1));
      }
      liquid_cells.push_back(d);
      const uint8_t above = liquid_at(x, y + 1);
      if ((is_lava(l) && is_water(above)) || (is_water(l) && is_lava(above)))
        quench(x, y, x, y + 1, false);
      const uint8_t right = liquid_at(x + 1, y);
      if ((is_lava(l) && is_water(right)) || (is_water(l) && is_lava(right)))
        quench(x, y, x + 1, y, true);
      flow(x, y);
    }
  }
}

G2MeshInst* liquid_mesh(const LiquidDraw& d) {
  return is_liquid(d.v) ? get_mesh(d.v, d.x, d.y) : get_mesh(d.v, 0, 0);
}

void draw_liquid(const LiquidDraw& d) {
  G2MeshInst* m = liquid_mesh(d);
  g2::transforms.W[0] = d.world;
  g2::transforms.apply_w(0);
  if (m) m->render();
  const std::pair<bool, int32_t> faces[] = {{d.left, 14}, {d.right, 15}, {d.lid, 16}};
  for (const auto& [open, k] : faces)
    if (open && block_meshes[size_t(k)]) block_meshes[size_t(k)]->render();
}

void set_target(g2::Texture2D* rt, const g2::Rect& clear) {
  g2::set_render_target(rt, rt_depth);
  g2::set_viewport(0, 0, rt->width, rt->height);
  g2::set_scissor(&clear);
  g2::gfx::clear(true, 0x00000000u, true, 1.0f, false);
}

void restore_target() {
  g2::set_scissor(nullptr);
  g2::set_render_target(nullptr);
  g2::reset_viewport();
}

// The ripple's largest shift per map, in pixels.
constexpr float kRipple = 10;

// Screen box of the meshes drawn so far; `whole` once a point cannot be placed.
struct ScreenBox {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  bool whole = false;
};

void add_point(ScreenBox& b, const g2::Mat4& vp, const g2::Vec3& p, float w, float h) {
  const float cx = p.x * vp.m[0][0] + p.y * vp.m[1][0] + p.z * vp.m[2][0] + vp.m[3][0];
  const float cy = p.x * vp.m[0][1] + p.y * vp.m[1][1] + p.z * vp.m[2][1] + vp.m[3][1];
  const float cw = p.x * vp.m[0][3] + p.y * vp.m[1][3] + p.z * vp.m[2][3] + vp.m[3][3];
  // At or behind the eye a corner has no place on the screen.
  if (!(cw > 1e-3f)) {
    b.whole = true;
    return;
  }
  const float sx = (cx / cw * 0.5f + 0.5f) * w, sy = (0.5f - cy / cw * 0.5f) * h;
  b.x0 = std::min(b.x0, sx), b.x1 = std::max(b.x1, sx);
  b.y0 = std::min(b.y0, sy), b.y1 = std::max(b.y1, sy);
}

// The mesh's geoms as render() places them.
void add_mesh(ScreenBox& b, G2MeshInst* m, const g2::Mat4& world, const g2::Mat4& vp, float w,
              float h) {
  if (!m || b.whole) return;
  const g2::MeshData& d = m->mesh->data;
  const std::vector<g2::Mesh::Bounds>& bounds = m->mesh->geom_bounds();
  for (size_t g = 0; g < d.geoms.size() && !b.whole; ++g) {
    const g2::MeshGeom& geom = d.geoms[g];
    if (geom.triangles.empty() || bounds[g].empty) continue;
    // Bones may carry vertices anywhere.
    if (geom.skin >= 0) {
      b.whole = true;
      return;
    }
    const g2::Mat4 gw = geom.node >= 0 ? m->node_transform(geom.node) * world : world;
    const g2::Vec3 c = bounds[g].centre, k = bounds[g].half;
    for (int i = 0; i < 8; ++i)
      add_point(b, vp, gw.transform_point({c.x + (i & 1 ? k.x : -k.x), c.y + (i & 2 ? k.y : -k.y),
                                           c.z + (i & 4 ? k.z : -k.z)}),
                w, h);
  }
}

// The box of every liquid mesh on a w x h target under the applied camera, grown by `margin`
// pixels and cut to the target.
g2::Rect liquid_box(float margin, int32_t w, int32_t h) {
  const g2::Mat4 vp = g2::transforms.applied_view() * g2::transforms.applied_proj();
  ScreenBox b;
  const float fw = float(w), fh = float(h);
  for (const LiquidDraw& d : liquid_cells) {
    add_mesh(b, liquid_mesh(d), d.world, vp, fw, fh);
    const std::pair<bool, int32_t> faces[] = {{d.left, 14}, {d.right, 15}, {d.lid, 16}};
    for (const auto& [open, k] : faces)
      if (open) add_mesh(b, block_meshes[size_t(k)], d.world, vp, fw, fh);
    if (b.whole) return {0, 0, w, h};
  }
  if (b.x0 > b.x1) return {0, 0, 0, 0};
  // Far off screen the floats would overflow an int: cut first.
  auto cut = [](float v, int32_t hi) { return int32_t(std::clamp(v, 0.0f, float(hi))); };
  const int32_t x0 = cut(std::floor(b.x0 - margin), w), x1 = cut(std::ceil(b.x1 + margin), w);
  const int32_t y0 = cut(std::floor(b.y0 - margin), h), y1 = cut(std::ceil(b.y1 + margin), h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// A phase that goes round every n milliseconds.
float phase(uint32_t n) { return float(g2::time_ms() % n) / float(n); }

}  // namespace

void create_render_targets() {
  const int32_t w = g2::gfx::client_width(), h = g2::gfx::client_height();
  if (rt_texture1 && rt_texture2 && rt_depth) return;
  if (!rt_mgr) rt_mgr = std::make_unique<g2::TextureMgr>();
  if (!rt_texture1) rt_texture1 = rt_mgr->create_texture2d_rt("RT", w, h);
  if (!rt_texture2) rt_texture2 = rt_mgr->create_texture2d_rt("RT", w, h);
  if (!rt_depth && rt_texture1)
    rt_depth = rt_mgr->create_depth_surface("RTDS", rt_texture1->width, rt_texture1->height);
}

void leveleffects_walk(float x, float y) {
  grass_tufts.clear();
  liquid_cells.clear();
  const Window w = visible(x, y);
  try {
    grass_step(w);
  } catch (const std::exception&) {
    log_error("Error rendering Leveleffects top");
  }
  try {
    liquid_walk(w);
  } catch (const std::exception&) {
    log_error("Error rendering Leveleffects");
  }
}

void leveleffects_draw() {
  liquids_drawn = false;
  liquids_rect = {};
  // Without a liquid in view both pictures would stay transparent: the passes are skipped (on
  // a software renderer they cost more than the rest of the frame).
  if (liquid_cells.empty()) return;
  g2::Rect clear;
  try {
    create_render_targets();
    if (!rt_texture1 || !rt_texture2) return;
    // A ripple pixel reads the liquid picture at most 2 x kRipple pixels (and one more for the
    // filtering) away: outside the liquids' box grown by that it stays transparent, and the
    // box grown once more holds every pixel it reads. Only those are cleared and rippled.
    const int32_t w = rt_texture2->width, h = rt_texture2->height;
    const float reach = 2 * kRipple + 2;
    if (probe::full_window_liquids) {
      liquids_rect = clear = {0, 0, w, h};
    } else {
      liquids_rect = liquid_box(reach, w, h);
      clear = liquid_box(2 * reach, w, h);
    }
    if (liquids_rect.w <= 0 || liquids_rect.h <= 0) return;  // all off the screen
    set_target(rt_texture1, clear);
  } catch (const std::exception&) {
    log_error("Error rendering Leveleffects top");
    return;
  }
  try {
    for (const LiquidDraw& d : liquid_cells) draw_liquid(d);
  } catch (const std::exception&) {
    restore_target();
    log_error("Error rendering Leveleffects");
    return;
  }
  try {
    // Four tiles across a 1024-pixel window: each ripple of the map spans about three cells.
    const g2::Vec2 tiles{float(rt_texture2->width) / 256, float(rt_texture2->height) / 256};
    g2::set_scissor(&liquids_rect);
    g2::postprocess::effect_distort_map2(rt_texture1, rt_texture2, dist_normals, dist_normals, kRipple,
                                         {phase(4321), phase(58330)},
                                         {phase(4867), -phase(45560)}, tiles);
    restore_target();
    liquids_drawn = true;
  } catch (const std::exception&) {
    log_error("Error rendering Leveleffects targets");
  }
}

void render_leveleffects(float x, float y) {
  leveleffects_walk(x, y);
  if (!g2::headless()) leveleffects_draw();
}

void reset_effects() {
  liquid_cells.clear();
  grass_tufts.clear();
  liquids_drawn = false;
  liquids_rect = {};
  probe::full_window_liquids = false;
  rt_texture1 = rt_texture2 = nullptr;
  rt_depth = nullptr;
  rt_mgr.reset();
}

}  // namespace vdx
