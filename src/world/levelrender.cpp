/*
 * Turns the part of the level around the view position into a list of draw records, then draws
 * them. level_walk visits the back layer and then the front one. On the way it advances game
 * state: it marks explored cells, spawns monsters from markers, opens and closes doors, fires
 * traps and emits particles. What is to be seen goes into level_cells, which level_draw then
 * lights and renders in the same order. The walk must therefore come before the draw, and it also
 * runs when there is no display, because the game depends on its side effects.
 */
#include "world/levelrender.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "actors/monsters.h"
#include "actors/player.h"
#include "actors/projectiles.h"
#include "character/inventory.h"
#include "character/player.h"
#include "engine/backend.h"
#include "engine/gfx/render.h"
#include "engine/input.h"
#include "actors/combat.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/helpers.h"
#include "shell/random.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "story/tutorial.h"
#include "world/billboards.h"
#include "world/browsers.h"
#include "world/containers.h"
#include "world/effects.h"
#include "world/falling.h"
#include "world/gameview.h"
#include "world/level.h"
#include "world/lights.h"
#include "world/meshes.h"
#include "world/mouseaction.h"
#include "world/particles.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

// One countdown shared by the sparking values 6..10 and 178..181: a single cell that sets it makes
// the cells of both groups spark and light up until level_walk has counted it down.
float flash_timer = 0;
// Filled in draw order, back layer first. The records borrow mesh and texture pointers and own
// none of them.
std::vector<CellDraw> level_cells;
LevelWalkStats level_walk_stats;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Traps and turrets test values that change once per fixed update; at higher frame rates
// their tests run at most at the update rate.
constexpr double kShotInterval = 0.02;
// Scene time of the last walk that was open for shots. Starting at -1 puts the first walk past the
// interval, so it is open.
double last_shot_check = -1;
// Set once at the start of a walk and constant through it, so every turret and trap in that walk
// gets the same answer.
bool shots_open = false;

bool in(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
int32_t rnd(double v) { return static_cast<int32_t>(round_even(v)); }
// Columns off the grid report a height of 3000, which makes a cell there count as deep underground
// instead of reading outside levelheight.
int32_t surface_of(int32_t x) { return x >= 0 && x < LEVEL_COLS ? levelheight[x] : 3000; }
// True when the scaled roll rounds to zero. With n = 100 and framefactor 1 only a roll of 0
// passes; at 0.4 the rolls 0 and 1 pass (0.4 rounds to 0, 0.8 to 1), which doubles the odds.
bool chance(int32_t n) { return rnd(Random(n) * framefactor) == 0; }
bool dying() { return player && player->status == TStatus::sterben; }
// Reads player without a test, so callers must have checked it, as walk_cell and door do. The same
// holds for cursor_x and cursor_y.
float dist_to_player(int32_t x, int32_t y) {
  return std::hypot(player->x - float(x), player->y - float(y));
}
int32_t cursor_x() { return rnd(player->x + player->nmousex); }
int32_t cursor_y() { return rnd(player->y + player->nmousey); }

bool is_water(uint8_t l) { return l >= 150 && l <= 159; }

// Monster kind of a spawn marker coming into sight.
void spawn_marker(int32_t b, int32_t x, int32_t y) {
  const int32_t surf = surface_of(x);
  // Counts as water only if this cell and the one below are both water and the spot is more than
  // two rows below the surface.
  const bool water = is_water(liquid_at(x, y)) && is_water(liquid_at(x, y - 1)) && y < surf - 2;
  if (b == 241) {
    int32_t kind;
    // The first match wins: water, high above ground, then deep underground beside a block of
    // 1..14. What is left is rolled: kind 0 in 4 of 9 cases (2/3 times 2/3), kind 51 in 2 of 9 and
    // kind 6 in 3 of 9.
    if (water) kind = 3;
    else if (y > surf + 3) kind = 4;
    else if (y < surf - 3 && (in(map_at(x - 1, y), 1, 14) || in(map_at(x + 1, y), 1, 14))) kind = 6;
    else if (Random(3) != 0) kind = Random(3) != 0 ? 0 : 51;
    else kind = 6;
    add_monster(float(x), float(y), uint8_t(kind), false, true);
  } else if (b == 242) {
    add_monster(float(x), float(y), Random(2) != 0 ? 52 : 51, false, false);
  } else {
    add_monster(float(x), float(y), water ? 3 : 55, false, false);
  }
}

// Values that walk_cell may join, two equal neighbours at a time, into one double-width mesh.
bool pair_value(int32_t v) {
  return in(v, 1, 14) || v == 17 || in(v, 20, 26) || v == 65;
}

// First solid neighbour of an arrow trap among below, above, left, right.
uint8_t trap_side(int32_t x, int32_t y, int32_t hi) {
  // The order decides when several sides are solid: with blocks below and to the left the result
  // is 1. The callers pass different limits, 39 for mounting the mesh and 29 for shooting, so a
  // trap held only by a block of 30..39 is drawn on it but does not fire.
  if (in(map_at(x, y - 1), 1, hi)) return 1;
  if (in(map_at(x, y + 1), 1, hi)) return 2;
  if (in(map_at(x - 1, y), 1, hi)) return 3;
  if (in(map_at(x + 1, y), 1, hi)) return 4;
  return 0;
}

// Skips the sound while it is still playing, so many traps firing together do not pile up copies
// of it.
void sfx_once(int32_t k, int32_t x, int32_t y) {
  if (!sfx_playing(k)) play_sfx(k, float(x), float(y), 0);
}

// Emits the effects of one cell for this frame and may also change its record: the flash mark, the
// mesh, the texture and even the value. The caller has to read c.v again afterwards.
void particles(int32_t v, int32_t x, int32_t y, int32_t p, CellDraw& c) {
  const float fx = float(x), fy = float(y), fp = float(p);
  if (in(v, 90, 94) || v == 127) {
    const int32_t n = Random(2) + 2;
    for (int32_t i = 0; i < n; ++i) {
      // Rolls go into named locals first because C++ does not fix the order in which call
      // arguments are evaluated; this keeps the sequence of random draws the same on every
      // compiler.
      const uint32_t r = uint32_t(Random(256)), g = uint32_t(Random(256)), b = uint32_t(Random(256));
      const float px = fx - 1 + Random(20) / 10.0f, py = fy + Random(10) / 10.0f;
      const float size = Random(3) / 10.0f + 0.01f;
      spawn_glow_particle(true, px, py, 0, size, 18, g2::argb(255, r, g, b));
    }
  } else if (in(v, 170, 177)) {
    if (Random(8) == 0) {
      const uint32_t r = uint32_t(Random(256)), g = uint32_t(Random(256)), b = uint32_t(Random(256));
      const float px = fx - 0.25f + Random(10) / 50.0f, py = fy + Random(10) / 10.0f;
      const float size = Random(3) / 10.0f + 0.01f;
      spawn_glow_particle(true, px, py, 0, size, 18, g2::argb(255, r, g, b));
    }
  } else if (v == 126) {
    if (Random(2) == 0) spawn_rain_particle(15, fx - 0.1f + Random(5) / 25.0f, fy + 1.65f, -10, 1e-10f);
  } else if (in(v, 6, 10)) {
    if (airoll < 5 && Random(4) == 0) flash_timer = 1.0f;
    if (flash_timer > 0) {
      const int32_t n = Random(2) + 1;
      for (int32_t i = 0; i < n; ++i) {
        const float px = fx - 0.5f + Random(10) / 10.0f, py = fy + Random(10) / 10.0f;
        spawn_spark_particle(2, px, py, fp - 2.1f, false, true);
      }
      c.flash = 1;
    }
  } else if (v == 240 || v == 248 || v == 249) {
    if (Random(6) == 0) {
      const float px = fx - 0.1f + Random(20) / 100.0f, py = fy + Random(10) / 20.0f;
      spawn_spark_particle(23, px, py, fp - 0.1f, false, false);
    }
  } else if (in(v, 178, 181)) {
    // Only columns whose remainder matches the current roll can start a flash: with airoll 7 these
    // are columns 7, 47, 87 and so on.
    if (x % 40 == airoll && Random(4) == 0) flash_timer = 0.3f;
    if (flash_timer > 0) {
      const int32_t n = Random(2) + 1;
      for (int32_t i = 0; i < n; ++i)
        spawn_spark_particle(2, fx + 0.25f, fy + i / 4.0f, fp - 0.1f, false, true);
      c.flash = 1;
    }
  } else if ((v == 200 || v == 205) && liquid_at(x, y) < 150) {
    // Both values use the same mesh and differ only in texture. Once that is recorded, 205
    // continues as 200. Under liquid the branch is not entered, so there are no flames either.
    c.mesh = object_meshes[0];
    c.diffuse = object_textures[v == 200 ? 0 : 112];
    c.v = 200;
    if (chance(100)) {
      const float px = fx + Random(4) / 20.0f, pz = fp - 0.3f - Random(10) / 50.0f;
      spawn_flame_particle(0, px, fy + 0.5f, pz, 0.01f, false);
      // Nested in the flame roll, so smoke is far rarer: at framefactor 1 it is 1 in 100 times 1
      // in 200, or one frame in 20,000 for each cell.
      if (chance(200)) {
        const float sx = fx + Random(10) / 20.0f, sz = fp - 0.3f - Random(10) / 50.0f;
        spawn_smoke_particle(1, sx, fy + 0.5f, sz, false);
      }
    }
  } else if ((v == 201 || v == 202) && liquid_at(x, y) < 150) {
    c.mesh = object_meshes[size_t(v - 200)];
    if (chance(100)) {
      const float fl = v == 201 ? 1.0f : 0.34f, sm = v == 201 ? 1.1f : 0.35f;
      const float px = fx - 0.25f + Random(10) / 20.0f, pz = fp - 1.25f - Random(10) / 40.0f;
      spawn_flame_particle(0, px, fy + fl, pz, 1, false);
      if (Random(2) == 0) {
        const float sx = fx - 0.25f + Random(10) / 20.0f, sz = fp - 1.25f - Random(10) / 50.0f;
        spawn_smoke_particle(1, sx, fy + sm, sz, false);
      }
    }
  }
}

bool visible_flag(uint8_t b) {
  // Markers 241..245 show while the player builds or demolishes, or holds one of them at the
  // cursor; 246 shows in an arena fight as well. Outside the game screen all six stay hidden. With
  // no player the first two tests do not apply.
  const int32_t cur = cursor_item.id;
  const bool builds = player && (player->status == TStatus::bauen || player->status == TStatus::abbauen);
  if (player && in(b, 241, 245) && !in(cur, 241, 245) && !builds) return false;
  if (player && b == 246 && cur != 246 && !builds && !arenafight) return false;
  if (in(b, 241, 246) && screen_state != SCREEN_GAME) return false;
  return true;
}

// Turret: aim at the nearest monster within the two firing cones and maybe shoot.
void turret(CellDraw& c) {
  const MeshMonster* t = find_nearestmonster(TRicht::keine, float(c.x), float(c.y));
  if (!t) return;
  const float dx = t->x - float(c.x), dy = t->y - float(c.y);
  float a = std::atan2(dy, dx);
  bool aim = true;
  // Shots are allowed from about -40 to +22 degrees on the right and the mirrored range on the
  // left. Outside these the barrel rests on the nearer edge and holds fire: a monster 5 cells
  // right and 5 up is at 0.785, so the angle becomes 0.39270 and aim is false.
  if (a > -kPi / 2 && a < -0.70686f) a = -0.70686f, aim = false;
  else if (a > -2.43473f && a <= -kPi / 2) a = -2.43473f, aim = false;
  else if (a > 0.39270f && a < kPi / 2) a = 0.39270f, aim = false;
  else if (a >= kPi / 2 && a < 2.74889f) a = 2.74889f, aim = false;
  // Stored before the firing tests, so the barrel follows its target even on frames without a
  // shot.
  c.turret_angle = a;
  if (!aim || !shots_open || airoll >= 12 || std::fabs(dx) >= 14 || std::fabs(dy) >= 8) return;
  sfx_once(42, c.x, c.y);
  // Vertical speed along the line to the target (horizontal distance at least one cell).
  const float s = std::clamp(0.1f * (dy - 0.25f) / std::max(std::fabs(dx), 1.0f), -0.1f, 0.1f);
  // The bullet starts 1.5 cells to the side and 0.25 up, which is why dy was reduced by 0.25. For
  // a target 10 cells across and 2.25 up, s is 0.1 * 2 / 10 = 0.02.
  if (float(c.x) > t->x) add_bullet(float(c.x) - 1.5f, float(c.y) + 0.25f, 0, TRicht::links, s);
  else add_bullet(float(c.x) + 1.5f, float(c.y) + 0.25f, 0, TRicht::rechts, s);
}

void arrow_trap(const CellDraw& c) {
  if (!shots_open) return;
  // Each trap has its own hundredth of the second: at x = 3, y = 10 it is 85, and the next column
  // comes a quarter of a second later. Adding 100 before the second remainder keeps the result
  // from being negative. Since open walks are at least 0.02 s apart, two successive frames within
  // one hundredth cannot both fire.
  if (rnd(100 * scene_time) % 100 != ((25 * c.x + c.y) % 100 + 100) % 100) return;
  const uint8_t side = trap_side(c.x, c.y, 29);
  if (!side) return;
  sfx_once(42, c.x, c.y);
  const float x = float(c.x), y = float(c.y);
  if (side == 1) add_bullet(x, y - 0.25f, 1, TRicht::unten, -0.01f);
  else if (side == 2) add_bullet(x, y + 0.35f, 1, TRicht::oben, 0.01f);
  else if (side == 3) add_bullet(x, y + 0.25f, 1, TRicht::rechts, 0.01f);
  else add_bullet(x, y + 0.25f, 1, TRicht::links, -0.01f);
}

// Doors follow the player's distance; returns the value to draw.
int32_t door(int32_t x, int32_t y) {
  // A reference into the map, so the switch between 104 (closed) and 210 (open) is stored there
  // and not just drawn. A cell already in the wanted state makes no sound.
  uint8_t& cell = levelmap[cell_index(x, y)];
  if (player && dist_to_player(x, y) < 3) {
    if (cell != 210) play_sfx(12, float(x), float(y), 0);
    if (cell == 104) cell = 210;
    return 210;
  }
  if (cell != 104) play_sfx(12, float(x), float(y), 0);
  if (cell == 210) cell = 104;
  return 104;
}

// Handles one cell on one pass (2 back, 1 front). State changes and particles come before the
// visibility test, so a cell that ends up without a record has still had its effects.
void walk_cell(int32_t x, int32_t y, int32_t p) {
  const int32_t idx = cell_index(x, y);
  if (player && !portal_beam && !dying()) {
    const float d = dist_to_player(x, y);
    if (d < 12) {
      // Brightness of the explored map: 255 at the player, 155 at 5 cells. The limit of 12 cells
      // keeps it at 15 or more, so it fits a byte. The stored value only rises, so places once
      // seen stay known.
      const int32_t v = 255 - rnd(20 * d);
      uint8_t& k = levelknown[known_index(x, y)];
      if (k < v) k = uint8_t(v);
    }
  }
  const uint8_t b = levelmap[idx];
  bool visible = visible_flag(b);
  // While portal_beam is set the back layer stands in for the front one on both passes.
  int32_t v = (p == 2 || portal_beam) ? levelback[idx] : b;
  if (p == 1 && !portal_beam && player && !dying() && !tutorial && in(v, 241, 243)) {
    // The marker is erased as it spawns, so it yields one monster the first time it enters the
    // window and nothing on later walks.
    levelmap[idx] = 0;
    spawn_marker(v, x, y);
    v = 0;
  }
  if (v == 118 || v == 119 || in(v, 150, 169)) v = 0;
  if (v == 0) return;
  if (p == 1) calc_levelcell(x, y);

  CellDraw c;
  c.x = x, c.y = y, c.v = v, c.pass = uint8_t(p);
  c.mesh = get_mesh(v, x, y);
  // Meshes are shared between cells, so the textures are noted per cell here and put back by dress
  // just before drawing.
  if (c.mesh && !c.mesh->materials.empty()) {
    const G2Material& m = c.mesh->materials[0];
    c.diffuse = m.diffuse, c.specular = m.specular, c.normals = m.normals;
  }
  if (p == 1 && pair_value(v)) {
    try {
      // A pair starts where x and y are both even or both odd. In row 4, equal blocks at 6 and 7
      // join: 6 takes the double mesh and 7 is hidden. In row 5 pairs start at odd columns, which
      // staggers the joints like brickwork.
      if (map_at(x + 1, y) == v && x % 2 == y % 2) {
        if (G2MeshInst* dbl = block_meshes[v < 20 ? 18 : 19]) c.mesh = dbl, c.pair = 1;
      } else if (x > 0 && map_at(x - 1, y) == v && (x - 1) % 2 == y % 2) {
        visible = false;
      }
    } catch (const std::exception&) {
      log_error("Error rendering double mesh " + std::to_string(v));
    }
  }
  particles(v, x, y, p, c);
  v = c.v;
  if (v >= 254 || !visible) return;
  // A door works as one only if the cell below it is not empty; otherwise it is drawn as an
  // ordinary value.
  if ((v == 104 || v == 210) && map_at(x, y - 1) != 0) {
    c.v = v = door(x, y);
    c.door = 1;
  } else if (p == 1 && (v == 190 || in(v, 220, 239)) && player && cursor_x() == x &&
             dig_effect_timer > 0) {
    c.shake = 1, c.jx = Random(6) / 10.0f - 0.3f;
    if (v == 224) {
      const float px = float(x) - 1 + Random(16) / 8.0f;
      const float py = float(y) + 0.1f + Random(8) / 4.0f;
      spawn_dust_particle(true, 512, px, py, player->z, 0.3f, player->nLand == 3 ? 3 : 5, false);
    }
  } else if (p == 1 && v == 84) {
    c.trap_side = trap_side(x, y, 39);
  }
  // Jitters the single cell being dug under the cursor. The values left out here get their place
  // from earlier branches of cell_transform, which do not read this kind of shake.
  if (p == 1 && !(in(v, 90, 199) && v != 116) && v != 240 && player && cursor_x() == x &&
      cursor_y() == y && dig_shake > 0 && g2::mouse_held(0) && player->status == TStatus::graben) {
    c.shake = 2, c.jx = Random(4) / 20.0f, c.jy = Random(4) / 20.0f;
  }
  // Leaves before the mesh test, so this value does not fill the error log.
  if (v == 252) return;
  // Past this point a record has both a mesh and a diffuse texture, which draw_cell relies on.
  if (!c.mesh || !c.diffuse) {
    log_error("Error in Level rendering mesh " + std::to_string(v));
    return;
  }
  // Must come before the push, which copies the record: the turret angle would otherwise be
  // missing from the list.
  if (v == 80) turret(c);
  else if (v == 84) arrow_trap(c);
  level_cells.push_back(c);
}

g2::Mat4 world_of(const g2::Vec3& s, const g2::Vec3& r, const g2::Vec3& t) {
  return g2::Mat4::world(s, r, t);
}

void draw_mesh(G2MeshInst* m, const g2::Mat4& w) {
  if (!m) return;
  g2::transforms.W[0] = w;
  g2::transforms.apply_w(0);
  m->render();
}

// Overwrites the first material of a shared mesh, and the change stays until the next call. Null
// textures are written too, so a caller that wants to keep one must pass it back in.
void dress(G2MeshInst* m, G2Texture* d, G2Texture* s, G2Texture* n) {
  if (!m || m->materials.empty()) return;
  m->materials[0].diffuse = d, m->materials[0].specular = s, m->materials[0].normals = n;
}

// The first matching group decides: doors, then back walls and flat items, then 240, then front
// blocks. Flat items take the pass number as their default depth (1 or 2), while front blocks sit
// at 0.
g2::Mat4 cell_transform(const CellDraw& c) {
  const float x = float(c.x), y = float(c.y), p = float(c.pass), t = float(scene_time);
  const int32_t v = c.v;
  if (c.door) {
    return world_of({0.125f, 0.125f, 0.25f}, {0, v == 210 ? kPi / 2 : 0, 0}, {x, y, 0.333f});
  }
  if (c.pass == 2 || (in(v, 90, 199) && v != 116)) {
    g2::Vec3 s{0.125f, 0.125f, 0.125f};
    if (c.pass == 2) {
      if (v == 3 || v == 5 || v == 14 || v == 18 || v == 19 || in(v, 65, 67)) s = {0.3f, 0.3f, 0.15f};
      else if (v == 68 || v == 69) s = {0.5f, 0.5f, 0.15f};
      else s = {0.15f, 0.15f, 0.15f};
    }
    if (v == 190 || in(v, 220, 239)) {
      const float z0 = v >= 226 ? -0.5f : 0.0f;
      // Unless shaken, the item swings by up to 1/16 of a cell. Each column within a group of ten
      // is one radian further along, so neighbours do not move in step.
      const float sway = c.shake == 1 ? c.jx
                                      : std::sin(float(c.x % 10) + 1.5f * t +
                                                 float(surface_of(c.x)) - y / 20) / 16;
      const float ry = v < 226 ? float(c.x + c.y) : 0.0f;
      return world_of(s, {0, ry, 0}, {x + sway, y, z0 + (c.pass == 2 ? 0.0f : 0.0f) + 0});
    }
    float ry = 0;
    if (v == 101) {
      // Turns towards a neighbour of 100 or 105; the right one wins if both sides have it.
      const int32_t r = map_at(c.x + 1, c.y), l = map_at(c.x - 1, c.y);
      if (r == 100 || r == 105) ry = -kPi / 2;
      else if (l == 100 || l == 105) ry = kPi / 2;
    } else if (in(v, 170, 189)) {
      // A slight fixed turn by column, from -0.22 radians at remainder 0 to 0.21 at 39, so equal
      // items in a row do not look identical.
      ry = float((c.x % 40) - 20) / 90;
    }
    g2::Vec3 tr{x, y, p};
    if (c.pass == 2 && (v == 3 || v == 14 || v == 18 || v == 19 || v == 65)) tr.z = 3.25f;
    else if (c.pass == 1 && in(v, 178, 182)) tr.z = 0.5f;
    else if (in(v, 140, 149)) tr.z = p - 0.25f;
    return world_of(s, {0, ry, 0}, tr);
  }
  if (v == 240) return world_of({0.15f, 0.15f, 0.15f}, {0, 8 * t, 0}, {x, y, 1});
  g2::Vec3 s{0.125f, 0.125f, 0.25f};
  if (v == 80 || in(v, 200, 202)) s = {0.125f, 0.125f, 0.125f};
  else if (v == 71) s = {0.125f, 0.175f, 0.25f};
  g2::Vec3 r{0, 0, 0};
  if (v == 35 || v == 36) r.y = kPi;
  g2::Vec3 tr{x, y, 0};
  if (v == 84) {
    // Turns the trap onto the side it is fixed to and shifts it to match. With side 0 it stays
    // upright in its own cell.
    switch (c.trap_side) {
      case 1: r.x = kPi / 2, tr = {x, y - 1, 0}; break;
      case 2: r.x = -kPi / 2, tr = {x, y + 2, 0}; break;
      case 3: r.y = -kPi / 2, tr = {x - 1.5f, y + 0.5f, 0}; break;
      case 4: r.y = kPi / 2, tr = {x + 1.5f, y + 0.5f, 0}; break;
      default: break;
    }
  }
  // Replaces the whole position but not the rotation, so a mounted trap keeps its tilt while it is
  // being dug.
  if (c.shake == 2) tr = {x - 0.1f + c.jx, y - 0.1f + c.jy, 0.333f};
  else if (v == 201 || v == 202) tr.z = -0.4f;
  else if (v == 70) tr.y = y + 0.5f + std::sin(t) / 2;
  else if (v == 71) tr.y = y - 0.5f + std::sin(t) / 2;
  return world_of(s, r, tr);
}

void draw_cell(const CellDraw& c) {
  const int32_t idx = cell_index(c.x, c.y);
  // Back cells count as five rows deeper, and nothing goes below zero. With the surface at 500, a
  // cell at 498 has depth 2 in front and 7 behind.
  const float depth = std::max(float(surface_of(c.x) - c.y + 5 * (c.pass - 1)), 0.0f);
  const bool water = is_water(levelliquid[idx]);
  auto lava_at = [](uint8_t l) { return l >= 160 && l <= 169; };
  const bool lava = lava_at(levelliquid[idx]) || lava_at(liquid_at(c.x, c.y - 1));
  LightSink& sink = light_sink();
  // Ambient and lamp light belong to the cell and must be set before its meshes are drawn. The
  // ambient value stays behind afterwards; render_level restores it at the end.
  if (c.flash) sink.ambient(daylight_color(scene_ambient, 6));
  else sink.ambient(ambient_color(scene_ambient, water, lava, playerdata.clock, depth, float(c.y)));
  get_lightlevel(1, float(c.x), float(c.y), float(c.pass));
  const float x = float(c.x), y = float(c.y), t = float(scene_time);
  dress(c.mesh, c.diffuse, c.specular, c.normals);
  // The pose lives in the shared mesh, so it is set right before drawing. Being derived from scene
  // time alone, it is equal for all cells of the value.
  if (c.v == 230) set_anim_pos(c.mesh, "NoName", 120 * t);
  else if (c.v == 124) set_anim_pos(c.mesh, "NoName", 100 * t);
  try {
    draw_mesh(c.mesh, cell_transform(c));
    const int32_t v = c.v;
    if ((v == 200 || v == 205) && back_at(c.x, c.y) == 0 && !arcademode) {
      // With no back wall behind the cell an extra mesh is placed there. Its own specular and
      // normal maps are passed back in so that dress does not clear them.
      G2MeshInst* post = block_meshes[1];
      dress(post, block_textures[4], post && !post->materials.empty() ? post->materials[0].specular : nullptr,
            post && !post->materials.empty() ? post->materials[0].normals : nullptr);
      draw_mesh(post, world_of({0.1f, 0.1f, 0.1f}, {}, {x, y, 1}));
    } else if (v == 70) {
      // Uses the same sine as cell_transform does for 70, so the spinning part bobs together with
      // its body. Change both or neither.
      draw_mesh(object_meshes[75], world_of({0.125f, 0.125f, 0.125f}, {0, 0, -8 * t},
                                            {x, y + 0.5f + std::sin(t) / 2, 0}));
    } else if (v == 80) {
      draw_mesh(get_mesh(81, c.x, c.y),
                world_of({0.125f, 0.125f, 0.125f}, {0, 0, c.turret_angle}, {x, y + 0.5f, 0}));
    } else if (tutorial && rnd(9 * t) % 9 < 5 &&
               ((tutorial_step == 2 && v == 5) || (tutorial_step == 4 && v == 220))) {
      // Blinking highlight for the cells of the current tutorial step, on for 5 of 9 ticks a
      // second. It is scaled slightly larger than a block (0.126 against 0.125) so that it covers
      // the faces below it.
      G2MeshInst* mk = player_meshes[10];
      if (mk && !mk->materials.empty()) mk->materials[0].diffuse = player_textures[20];
      draw_mesh(mk, world_of({0.126f, 0.126f, 0.27f}, {}, {x, y, 0}));
    }
    if (v == 104 || v == 210)
      draw_mesh(object_meshes[39], world_of({0.125f, 0.125f, 0.25f}, {}, {x, y, 0}));
  } catch (const std::exception&) {
    log_error("Exeption in Level rendering mesh " + std::to_string(c.v));
  }
}

// Overlay for choosing a capture area. Before the first corner is set it covers the cells right of
// and below the cursor; after that the chosen rectangle blinks. It is drawn per record, so empty
// cells get no overlay.
void draw_capture(const CellDraw& c) {
  if (!capture_mode || !player || c.pass != 1) return;
  const int32_t cx = cursor_x(), cy = cursor_y();
  G2Texture* tex = nullptr;
  if (!capture_done && capture_x1 < 0) {
    if (c.x >= cx && c.y <= cy) tex = block_textures[47];
  } else if (capture_x1 >= 0 && capture_started && rnd(9 * scene_time) % 9 > 5 &&
             capture_x1 <= c.x && c.x <= cx && cy <= c.y && c.y <= capture_y1) {
    // Both differences must be 1..50: from column 100 the cursor may reach 150, while 151 switches
    // to the other texture.
    const bool ok = in(cx - capture_x1, 1, 50) && in(capture_y1 - cy, 1, 50);
    tex = block_textures[ok ? 47 : 46];
  }
  if (!tex) return;
  G2MeshInst* m = block_meshes[0];
  if (m && !m->materials.empty()) m->materials[0].diffuse = tex;
  draw_mesh(m, world_of({0.125f, 0.125f, 0.125f}, {}, {float(c.x), float(c.y), -1}));
}

}  // namespace

// Rebuilds level_cells for the window around x, y, given in cells. The previous list is dropped
// first, so level_draw must use it before the next walk.
void level_walk(float x, float y) {
  level_cells.clear();
  level_walk_stats = {};
  if (player) set_player_light(0, 1);
  if (flash_timer > 0) flash_timer -= static_cast<float>(frametime);
  const int32_t fps = current_fps();
  // Moves the number of lights by one per walk. Between 30 and 35 frames a second nothing changes,
  // which stops it from flickering up and down. At 28 it sinks to 7 and rests there; below 25 it
  // goes on down to 5.
  if (cfg_lights > lights_count && fps > 35) ++lights_count;
  else if (lights_count > 7 && fps < 30) --lights_count;
  else if (lights_count > 5 && fps < 25) --lights_count;
  // Walks at 0.000, 0.007, 0.014 and 0.021 s are open, shut, shut, open. The first test covers a
  // scene clock that was set back; without it shots would wait until the old time was reached
  // again.
  if (scene_time < last_shot_check || scene_time - last_shot_check >= kShotInterval) {
    shots_open = true;
    last_shot_check = scene_time;
  } else {
    shots_open = false;
  }
  const int32_t zr = (capture_mode && capture_zoom < 666) ? rnd(zoom + capture_zoom) : rnd(zoom);
  const int32_t cx = rnd(x), cy = rnd(y);
  // A larger zoom narrows the window on every side: with cx = 100, view_right = 20 and zr = 3 the
  // last column is 117. The limits are cut to the grid, so walk_cell can index the layers
  // directly; a window wholly outside leaves the loops empty.
  const int32_t x_hi = std::min(cx + view_right - zr, LEVEL_COLS - 1);
  const int32_t x_lo = std::max(cx - view_left + zr, 0);
  const int32_t y_lo = std::max(cy - view_down + zr, 0);
  const int32_t y_hi = std::min(cy + view_up - zr, LEVEL_ROWS - 1);
  for (int32_t p : {2, 1}) {
    level_walk_stats.columns[p] = std::max(x_hi - x_lo + 1, 0);
    level_walk_stats.rows[p] = std::max(y_hi - y_lo + 1, 0);
    for (int32_t i = x_hi; i >= x_lo; --i) {
      for (int32_t j = y_lo; j <= y_hi; ++j) {
        try {
          ++level_walk_stats.visited[p];
          walk_cell(i, j, p);
        } catch (const std::exception& e) {
          log_error(std::string("Error rendering level: ") + e.what());
          // Ends the whole walk, not just this cell. The records gathered so far stay and are
          // still drawn.
          return;
        }
      }
    }
  }
}

void level_draw() {
  for (const CellDraw& c : level_cells) {
    try {
      draw_cell(c);
      draw_capture(c);
    } catch (const std::exception& e) {
      log_error(std::string("Error rendering level: ") + e.what());
      // draw_cell handles failures of its own meshes, so an error that arrives here comes from
      // lighting or the overlay and ends drawing for this frame.
      break;
    }
  }
}

void render_level(float x, float y) {
  level_walk(x, y);
  if (!g2::headless()) level_draw();
  restore_ambient();
}

// Puts the walk's state back to its starting values. Setting last_shot_check to -1 makes the next
// walk open for shots at once.
void reset_levelrender() {
  flash_timer = 0;
  level_cells.clear();
  level_walk_stats = {};
  last_shot_check = -1;
  shots_open = false;
}

}  // namespace vdx
