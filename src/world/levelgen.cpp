#include "world/levelgen.h"

#include "world/placement.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "actors/monsters.h"
#include "character/inventory.h"
#include "character/player.h"
#include "engine/gfx/mesh.h"
#include "engine/gfx/texture.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/capture.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/gfx_load.h"
#include "shell/input.h"
#include "shell/kit2d.h"
#include "shell/loading.h"
#include "shell/random.h"
#include "shell/records.h"
#include "shell/settings.h"
#include "shell/sound.h"
#include "shell/soundload.h"
#include "shell/startup.h"
#include "world/billboards.h"
#include "world/blocks.h"
#include "world/buildings.h"
#include "world/celltests.h"
#include "world/containers.h"
#include "world/gameview.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/levelrender.h"
#include "world/particles.h"
#include "world/sky.h"
#include "world/weather.h"
#include "world/worldfiles.h"

namespace vdx {

namespace {

// The generator k + 1 steps ahead: seed = JUMPS.mul[k] * seed + JUMPS.add[k].
struct JumpTable {
  uint32_t mul[64];
  uint32_t add[64];
};
constexpr JumpTable make_jumps() {
  JumpTable t{};
  uint32_t m = 1, c = 0;
  for (int k = 0; k < 64; ++k) {
    m *= RANDOM_MUL;
    c = c * RANDOM_MUL + 1u;
    t.mul[k] = m;
    t.add[k] = c;
  }
  return t;
}
constexpr JumpTable JUMPS = make_jumps();

inline int32_t draw_of(uint32_t seed, int32_t n) {
  return static_cast<int32_t>(
      static_cast<uint32_t>((static_cast<uint64_t>(static_cast<uint32_t>(n)) * seed) >> 32));
}

// The shared generator's sequence, drawn from a seed held locally (a byte store to the layers
// cannot alias it); the phases hand it back to randseed when they end.
struct Rng {
  uint32_t base;
  explicit Rng(uint32_t seed) : base(seed) {}
  uint32_t seed() const { return base; }
  int32_t operator()(int32_t n) { return random_next(base, n); }
};

// Speculation over a run of draws whose tests usually all fail: the seed k draws ahead of
// `from` is computed directly, so the draws of a cell do not wait on each other. When no test
// of the run would pass, the seed jumps over the whole run; otherwise the cell is replayed
// draw by draw from `from`. Either way the sequence is the generator's own.
struct Run {
  uint32_t from;
  int32_t m = 0;       // draws in the run
  bool event = false;  // some test would pass
  explicit Run(uint32_t seed) : from(seed) {}
  int32_t next(int32_t n) {
    const uint32_t s = JUMPS.mul[m] * from + JUMPS.add[m];
    ++m;
    return draw_of(s, n);
  }
  uint32_t end() const { return m ? JUMPS.mul[m - 1] * from + JUMPS.add[m - 1] : from; }
};

// A draw made only when `when` holds, without a branch on it: the terrain makes such tests
// unpredictable, and the seed moves exactly as with an `if`. Answers n when nothing was drawn.
[[gnu::always_inline]] inline int32_t draw_if(Rng& R, bool when, int32_t n) {
  const uint32_t next = R.base * RANDOM_MUL + 1u;
  R.base = when ? next : R.base;
  return when ? draw_of(next, n) : n;
}
struct SeedScope {
  Rng R{randseed};
  ~SeedScope() { randseed = R.seed(); }
};

// Zone of every column, filled once the zones are placed; the phases ask it per cell.
int8_t zone_of[LEVEL_COLS];

void fill_zones() {
  for (int32_t x = 0; x < LEVEL_COLS; ++x) zone_of[x] = static_cast<int8_t>(get_landscape(x));
}

inline int32_t zone(int32_t x) { return (x >= 0 && x < LEVEL_COLS) ? zone_of[x] : 0; }

// Writes and reads that stay inside the grid: a cell outside it is skipped, never wrapped into
// the next column, and reads as empty.
inline void put(int32_t x, int32_t y, uint8_t v) {
  if (in_grid(x, y)) levelmap[cell_index(x, y)] = v;
}
inline void put_back(int32_t x, int32_t y, uint8_t v) {
  if (in_grid(x, y)) levelback[cell_index(x, y)] = v;
}
inline uint8_t get(int32_t x, int32_t y) { return map_at(x, y); }
inline int32_t height(int32_t x) {
  return (x >= 0 && x < LEVEL_COLS) ? levelheight[x] : LEVEL_NONE;
}

// A cell far from the start: no spawn markers land beside the player's first steps.
inline bool far_from_start(int32_t a, int32_t b) {
  if (a < 0 || a >= LEVEL_COLS) return true;
  return std::abs(a - 7500) > 30 || std::abs(levelheight[a] - b) > 20;
}

inline bool earthy_or_web(uint8_t v) {
  return in_range(v, 1, 4) || v == BLOCK_ORGANIC || v == BLOCK_SPIDERWEB;
}

// A find: an ointment vase, or a coin jar or treasure.
inline uint8_t find_value(Rng& R) {
  if (R(2) == 0) return BLOCK_OINTMENT_VASE;
  return static_cast<uint8_t>(248 + R(2));
}

void loading_step(const char* text) {
  loading_text = translate(text);
  do_loadstep();
}

}  // namespace

void clear_level_but_layers() {
  clear_portals();
  clear_containers();
  clear_skysprites();
  init_skysprites(4500.0f);
  sky_last_x = sky_last_y = 0;
  for (auto& h : levelheight) h = LEVEL_NONE;
}

std::array<int32_t, 8> level_params = {};

void clear_level() {
  clear_level_but_layers();
  std::memset(levelmap, 0, sizeof levelmap);
  std::memset(levelback, 0, sizeof levelback);
  std::memset(levelliquid, 0, sizeof levelliquid);
  // A loaded world has no tutorial area: the last generated world's row must not stay.
  tutorial_row = 0;
}

namespace {

void place_zones() {
  if (arcademode) {
    landscape_width = 200;
    // Entries: 0 type 2, 1 type 1, 2 and 3 type 3, 4 type 4, 5 type 5, 6 type 6, 7 type 7.
    if (Random(2) == 0) {
      landscape_starts[0] = 200, landscape_starts[6] = 400, landscape_starts[2] = 600;
    } else if (Random(2) == 0) {
      landscape_starts[0] = 600, landscape_starts[6] = 200, landscape_starts[2] = 400;
    } else {
      landscape_starts[0] = 400, landscape_starts[6] = 600, landscape_starts[2] = 200;
    }
    if (Random(2) == 0) {
      landscape_starts[7] = 1200, landscape_starts[1] = 1400, landscape_starts[3] = 1600;
    } else if (Random(2) == 0) {
      landscape_starts[7] = 1400, landscape_starts[1] = 1600, landscape_starts[3] = 1200;
    } else {
      landscape_starts[7] = 1600, landscape_starts[1] = 1200, landscape_starts[3] = 1400;
    }
    landscape_starts[5] = 10000;
    landscape_starts[4] = 11000;
    return;
  }
  landscape_width = Random(500) + 500;
  // The forest (entry 7) is placed before the rock land (entry 6).
  for (size_t k : {0, 1, 2, 3, 4, 5, 7, 6})
    landscape_starts[k] = add_landscape(landscape_zone_types[k]);
}

void reset_game_values() {
  flash_timer = 0;
  msg_timer = 0;
  screen_flags[0] = 0;
  screen_flags[1] = 1;
  zoom = 4.0f;
  portal_beam = false;
  init_playerdata(!arcademode, false);
  camera_distance = 22.0f;
  game_camera.x = 1.0f;
  game_camera.y = 1.0f;
  for (auto& t : game_texts) t.timer = 0;
}

void fill_sky() {
  static constexpr uint8_t band16[8] = {7, 8, 9, 12, 31, 28, 26, 32};
  static constexpr uint8_t band19[8] = {0, 5, 6, 11, 27, 29, 25, 30};
  for (int32_t i = 0; i < SKY_COLS; ++i) {
    const int32_t z = get_landscape(i * 100);
    for (int32_t j = 0; j < SKY_ROWS; ++j) {
      uint8_t code;
      if (j <= 15) code = 10;
      else if (j <= 18) code = band16[z];
      else if (j == 19) code = z == 0 ? (i % 3 == 0 ? 0 : 4) : band19[z];
      else if (j <= 21) code = 3;
      else if (j == 22) code = 1;
      else if (j <= 28) code = 2;
      else code = 33;
      levelsky[i * SKY_ROWS + j] = code;
    }
  }
}

// The ores of a ground cell, the first that applies; col is the cell's column.
[[gnu::noinline]] void ores(Rng& R, uint8_t& cell, uint8_t* col, int32_t y, int32_t h, int32_t z,
                            bool ore_zone) {
  if (R(12) == 0 && z == 0) {
    cell = static_cast<uint8_t>(2 + R(2));
  } else if (R(20) == 0 && ore_zone) {
    cell = BLOCK_STONE;
    if (R(2) == 0 && y >= 1) col[y - 1] = BLOCK_STONE;
    if (R(2) == 0 && y >= 2) col[y - 2] = BLOCK_STONE;
  } else if (R(80) == 0 && ore_zone && y < h - 3) {
    cell = static_cast<uint8_t>(5 + R(2));
  } else if (R(160) == 0 && ore_zone && y < h - 6) {
    cell = static_cast<uint8_t>(5 + R(3));
  } else if (R(320) == 0 && ore_zone && y < h - 9) {
    cell = static_cast<uint8_t>(5 + R(6));
  }
}

// Step e of the base terrain for one column: ground, deep markers, ores and back walls.
[[gnu::always_inline]] inline void fill_column(Rng& R, int32_t x, int32_t z, int32_t h) {
  const int32_t base = cell_index(x, 0);
  for (int32_t y = 0; y < LEVEL_ROWS; ++y) levelknown[known_index(x, y)] = 0;
  const bool ore_zone = z == 0 || z == 2 || z == 3;
  const int32_t top = h < LEVEL_ROWS ? h : LEVEL_ROWS;
  for (int32_t y = 0; y < top; ++y) {
    uint8_t& cell = levelmap[base + y];
    bool fill_default = false;
    switch (z) {
      case 1: cell = BLOCK_SAND; break;
      case 2: cell = BLOCK_ICE; break;
      case 3: cell = BLOCK_ORGANIC; break;
      case 4:
        if (y > 200 &&
            ((x % 3 < 2 && R(2) == 0) || R(3) == 0 || (y > 1500 && R(2) == 0))) {
          levelliquid[base + y] = WATER_FULL;
          cell = 0;
        } else {
          fill_default = true;
        }
        break;
      case 5:
        if (y < h - 2) levelliquid[base + y] = WATER_FULL;
        if (y < 200) cell = BLOCK_SAND;
        break;
      case 6: cell = BLOCK_STONE; break;
      default: fill_default = true; break;
    }
    if (fill_default) {
      // Right of column 3000 both ranges are negative: the generator's negative-range draws
      // make the richer earth common there.
      const bool richer = R(3000 - x) < 25 && y < 1500;
      const bool rich = draw_if(R, !richer, 2000 - x) < 50;
      cell = richer ? BLOCK_EARTH_RICHER : rich ? BLOCK_EARTH_RICH : BLOCK_EARTH;
    }

    Run run(R.base);
    if (y < h - 4) run.event |= run.next(800) == 0 && cell != 0 && far_from_start(x, y);
    run.event |= run.next(12) == 0 && z == 0;
    run.event |= run.next(20) == 0 && ore_zone;
    run.event |= run.next(80) == 0 && ore_zone && y < h - 3;
    run.event |= run.next(160) == 0 && ore_zone && y < h - 6;
    run.event |= run.next(320) == 0 && ore_zone && y < h - 9;
    if (!run.event) {
      R.base = run.end();
    } else {
      if (y < h - 4 && R(800) == 0 && cell != 0 && far_from_start(x, y)) cell = BLOCK_SPAWN_DEEP;
      ores(R, cell, levelmap + base, y, h, z, ore_zone);
    }

    if ((x & 1) == 0 && (y & 1) == 0) {
      uint8_t back;
      if (y < 1000) back = BLOCK_MAGMA;
      else
        switch (z) {
          case 1: back = BLOCK_SAND_WALL; break;
          case 2: back = BLOCK_ICE_WALL; break;
          case 3: back = BLOCK_ORGANIC_WALL; break;
          case 6: back = BLOCK_STONE; break;
          case 5: back = 0; break;
          default: back = BLOCK_MUD_WALL; break;
        }
      levelback[base + y] = back;
    }
  }
}

void base_terrain(Rng& seed) {
  Rng R = seed;  // a local seed: the byte stores below cannot alias it
  int32_t h = 1800;
  bool up = false, down = false;
  for (int32_t x = 0; x < LEVEL_COLS; ++x) {
    const int32_t z = zone_of[x];
    // a. Trends.
    if ((x > 7420 && x < 7580) || z >= 4) {
      up = down = false;
    } else {
      if ((up && R(10) == 0) || h > 2250) up = false;
      if ((down && R(10) == 0) || h < 1500) down = false;
      if (!up && R(100) == 0) up = true;
      if (!down && R(100) == 0) down = true;
    }
    // b. Steps along the trends, held to a band.
    if (std::abs(7500 - x) > 20) {
      if (h > 1950) up = false;
      if (h < 1860) down = false;
      if (up && R(2) == 0) ++h;
      if (down && R(2) == 0) --h;
      if ((z == 3 || z == 7) && R(2) == 0) {
        if (up && R(2) == 0) ++h;
        if (down && R(2) == 0) --h;
      }
      if (h < 1890) h = 1890;
      if (h > 1920) h = 1920;
    }
    // c. A random one-row step away from the start.
    if (R(9) == 0 && std::abs(x - 7500) > 80 && z < 4) {
      if (R(2) == 0 && h > 1800) --h;
      else if (h < 2160) ++h;
    }
    if (arcademode) h = 1500;
    levelheight[x] = h;
    fill_column(R, x, z, h);
  }
  seed = R;
}

}  // namespace

void init_LevelEmpty() {
  loading_text = translate("Initializing World");
  screen_state = SCREEN_LOADING;
  do_loadstep();

  level_point_count = 0;
  try {
    clear_landscapes();
  } catch (...) {
    log_error("Error clearing lands");
  }
  building_rect_count = 0;
  for (int i = 0; i < 100; ++i) npcs[i].kind = 0;

  place_zones();
  fill_zones();

  try {
    reset_game_values();
  } catch (...) {
    log_error("Exception Init_levelEmpty 1");
  }

  clear_level();
  if (cfg_particles) particles3d_clear();
  free_actors();

  try {
    SeedScope scope;
    Rng& R = scope.R;
    fill_sky();
    base_terrain(R);
    // The list was just emptied: the draw keeps the generator's order, and the view goes to
    // the start column of the new world rather than a point of the previous one.
    const int32_t pick = R(level_point_count);
    (void)pick;
    view_x = 7500.0f;
    view_y = static_cast<float>(levelheight[7500]);
  } catch (...) {
    log_error("Exception Init_level empty 2");
  }
}

// Phase 1: 2801 random walks carving holes and ditches, with torches, finds and traps.
void gen_phase_holes() {
  SeedScope scope;
  Rng& R = scope.R;
  for (int32_t walk = 0; walk <= 2800; ++walk) {
    int32_t x;
    do {
      x = R(14960) + 20;
    } while (zone(x) == 5 || zone(x) == 1);
    int32_t y = R(2000);
    int32_t dx = R(2) == 0 ? -1 : 1;
    int32_t dy = R(2) == 0 ? -1 : 1;
    if (R(3) == 0) dx = 0;
    else if (R(3) == 0) dy = 0;

    for (;;) {
      const bool diag = dx != 0 && dy != 0;
      put(x, y - 1, 0), put(x, y, 0), put(x, y + 1, 0);
      put(x + 1, y - 1, 0), put(x + 1, y, 0), put(x + 1, y + 1, 0);
      if (diag) put(x, y - 2, 0), put(x, y + 2, 0), put(x - 1, y - 2, 0), put(x - 1, y + 2, 0);
      if (R(4) == 0 || (R(2) == 0 && diag)) put(x + 1, y + 2, 0);
      const int32_t h = height(x);
      // The second parity test of the torch is taken as always true: every even walk may
      // light its ditches.
      if (R(4) == 0 && h > y && get(x + 1, y + 2) != 0 && walk % 2 == 0) {
        put_back(x + 1, y + 1, BLOCK_MUD_WALL);
        put(x + 1, y + 1, BLOCK_TORCH);
      }
      if (R(4) == 0 && h > y && in_range(get(x + 1, y - 2), 1, 49)) put(x + 1, y - 1, find_value(R));
      if (R(10) == 0 && h > y && get(x + 1, y - 2) != 0)
        put(x + 1, y - 1, static_cast<uint8_t>(70 + R(2)));
      x += dx;
      y += dy;
      if (R(8) == 0 || height(x) <= y + 2) {
        dx = R(2) == 0 ? -1 : 1;
        dy = R(2) == 0 ? -1 : 1;
        if (R(2) == 0) dx = 0;
        else if (R(2) == 0) dy = 0;
      }
      if (!(x > 2 && x < 14997)) break;
      if (!(y > 2 && y < 2997)) break;
      if (R(250) == 0) break;
      if (zone(x) == 0 || zone(x) == 4) break;
    }
  }
}

namespace {

// Clears rows from..to of a column (an opening in a room's side); liquid when asked.
void open_side(int32_t col, int32_t y, int32_t from, int32_t to, int limit, uint8_t liquid) {
  for (int32_t j = from; j <= to; ++j) {
    if (!in_grid(col, y + j)) continue;
    const int32_t i = cell_index(col, y + j);
    if (limit > 0 && levelmap[i] >= limit) continue;
    levelmap[i] = 0;
    if (liquid) levelliquid[i] = liquid;
  }
}

[[gnu::always_inline]] inline void cave_webs(Rng& R, int32_t x, int32_t y, int32_t z, int32_t h) {
  const int32_t i = cell_index(x, y);
  if (!(earthy_or_web(levelmap[i + 1]) && levelmap[i] == 0 && levelliquid[i] == 0 && y <= h - 3))
    return;
  if ((z == 3 && R(4) == 0) || (earthy_or_web(levelmap[i - LEVEL_ROWS]) && R(3) == 0) ||
      (earthy_or_web(levelmap[i + LEVEL_ROWS]) && R(3) == 0) || R(5) == 0) {
    levelmap[i] = BLOCK_SPIDERWEB;
    if (R(3) == 0 && levelmap[i - LEVEL_ROWS] == 0) levelmap[i - LEVEL_ROWS] = BLOCK_SPIDERWEB;
    if (R(3) == 0 && levelmap[i + LEVEL_ROWS] == 0) levelmap[i + LEVEL_ROWS] = BLOCK_SPIDERWEB;
    if (R(3) == 0 && levelmap[i - 1] == 0) levelmap[i + LEVEL_ROWS - 1] = BLOCK_SPIDERWEB;
  }
}

[[gnu::always_inline]] inline void cave_floor(Rng& R, int32_t x, int32_t y, int32_t z, int32_t h) {
  const int32_t i = cell_index(x, y);
  const uint8_t v = levelmap[i];
  if (!((in_range(v, 1, 4) || v == BLOCK_ORGANIC) && levelmap[i + 1] == 0 && levelliquid[i] == 0))
    return;
  if (y >= h - 4) {
    if (z == 0 || z == 4 || z == 7) levelmap[i] = static_cast<uint8_t>(15 + R(2));
    if ((R(6) == 0 || z == 3) && levelmap[i + 1] == 0 && std::abs(x - 7500) > 25) {
      uint8_t plant;
      if (z == 1) plant = static_cast<uint8_t>(170 + R(2));
      else if (z == 2) plant = BLOCK_HOSTENSIA;
      else if (z == 3) plant = BLOCK_GRASS;
      else plant = static_cast<uint8_t>(174 + R(4));
      levelmap[i + 1] = plant;
    }
  } else {
    levelmap[i] = BLOCK_GRASS_CAVE;
  }
}

[[gnu::always_inline]] inline void ore_growth(Rng& R, int32_t x, int32_t y, int32_t h) {
  const int32_t i = cell_index(x, y);
  const uint8_t v = levelmap[i];
  if (!(v > 1 && v < 15 && y < h)) return;
  // Up to eight draws, one for each neighbour holding 1. The seeds they would take are
  // computed side by side, so the cells do not wait on each other's draws.
  uint32_t seeds[9];
  seeds[0] = R.base;
  for (int k = 0; k < 8; ++k) seeds[k + 1] = JUMPS.mul[k] * R.base + JUMPS.add[k];
  int used = 0;
  const int32_t around[8] = {i + 1, i - 1, i + LEVEL_ROWS, i - LEVEL_ROWS,
                             i - LEVEL_ROWS - 1, i + LEVEL_ROWS - 1, i - LEVEL_ROWS + 1,
                             i + LEVEL_ROWS + 1};
  for (int k = 0; k < 8; ++k) {
    const int32_t n = around[k];
    const uint8_t c = levelmap[n];
    const int one = c == 1;
    const int grow = one & (draw_of(seeds[used + 1], k < 4 ? 5 : 8) == 0);  // no branch
    levelmap[n] = static_cast<uint8_t>(grow ? v : c);
    used += one;
  }
  R.base = seeds[used];
}

[[gnu::noinline]] void small_room(Rng& R, int32_t x, int32_t y, int32_t z) {
  const int32_t w = R(4) + 1;
  const int32_t hh = z == 3 ? R(14) + 2 : R(7) + 1;
  for (int32_t a = 0; a <= w; ++a)
    for (int32_t b = 0; b <= hh; ++b) put(x + a, y + b, 0);
  bool opened = false;
  int32_t last_end = -1;
  if (R(2) == 0) {
    const int32_t from = R(3) + 1;
    last_end = R(2);
    open_side(x - 1, y, from, hh - last_end, 0, 0);
    opened = true;
  }
  if (R(2) == 0) {
    const int32_t from = R(3) + 1;
    last_end = R(2);
    open_side(x + w + 1, y, from, hh - last_end, 0, 0);
    opened = true;
  }
  if (w > 3 && hh > 4 && opened && last_end == 1 && R(3) == 0) put(x + w + 1, y + hh, find_value(R));
}

// A guard beside a find: an arrow trap or a tomb marker.
void guard_beside(Rng& R, int32_t cx, int32_t y) {
  put(cx, y + 1, R(2) == 0 ? BLOCK_ARROW_TRAP : BLOCK_SPAWN_TOMB);
}

[[gnu::noinline]] void tomb(Rng& R, int32_t x, int32_t y, int32_t z, int32_t h) {
  uint8_t wall = 0;
  if (y < h - 12 && R(10) == 0) {
    if (z == 1) wall = BLOCK_SAND_BRICK;
    else wall = R(3) == 0 ? BLOCK_STONE_BRICK : BLOCK_WOOD_BRICK;
  }
  const bool walls = wall != 0;
  int32_t W = R(14) + 4 + R((3000 - y) / 1000);
  int32_t H = R(10) + 4 + R((3000 - y) / 1000);
  if (walls) {
    if (W < 12) W = 12;
    if (H < 8) H = 8;
  }
  for (int32_t i = 0; i <= W; ++i) {
    const int32_t cx = x + i;
    for (int32_t j = 0; j <= H; ++j) {
      const int32_t cy = y + j;
      const uint8_t c = get(cx, cy);
      if (walls && c < 100) {
        put(cx, cy, (i == 0 || i == W || j == 0 || j == H) ? wall : 0);
      } else {
        put(cx, cy, 0);
      }
      if (!walls) {
        if (i == 0 && R(4) == 0) put(x - 1, cy, 0);
        if (i == W && R(4) == 0) put(x + W + 1, cy, 0);
      }
      if ((i == 0 || i == W) && j == 1 && R(3) == 0 && y + 1 < h - 8) put(cx, cy, BLOCK_TORCH);

      if (!((walls || R(4) < 3) && get(cx - 1, cy) == 0)) continue;
      if (j == 1 && R(2) == 0 && check_leermitboden(cx, cy)) {
        put(cx, cy, find_value(R));
        if (get(cx + 1, y + 1) == 0 && R(3) == 0 && far_from_start(cx, cy)) guard_beside(R, cx + 1, y);
      } else if (j == 1 && R(4) == 0 && check_leermitboden(cx, cy) && far_from_start(cx, cy)) {
        put(cx, cy, R(2) == 0 ? uint8_t{BLOCK_CHEST} : static_cast<uint8_t>(70 + R(2)));
        if (get(cx + 1, y + 1) == 0 && R(2) == 0 && far_from_start(cx, cy)) guard_beside(R, cx + 1, y);
      } else if (check_leermitboden(cx, cy) && j == 1) {
        int32_t v = -1;
        if (R(6) == 0) v = 201 + R(2);
        else if (R(7) == 0) v = BLOCK_ENCHANTER;
        else if (R(8) == 0) v = BLOCK_MYSTIC_SHELF;
        else if (R(16) == 0) v = BLOCK_BOOK_SHELF;
        else if (R(20) == 0) v = BLOCK_ALTAR;
        else if (R(20) == 0) v = BLOCK_MYSTIC_SHRINE;
        else if (R(22) == 0) v = 90;
        else if (R(22) == 0) v = 91;
        else if (R(22) == 0) v = 92;
        else if (R(21) == 0) v = 93;
        else if (R(21) == 0) v = 94;
        else if (R(6) == 0) v = BLOCK_ARROW_TRAP;
        else if (R(3) == 0 && far_from_start(cx, cy)) v = BLOCK_SPAWN_TOMB;
        if (v >= 0) put(cx, cy, static_cast<uint8_t>(v));
      }
    }
  }
  if (R(2) == 0) {
    const int32_t from = R(3) + 1;
    open_side(x - 1, y, from, H - R(2), 50, 0);
  }
  if (R(2) == 0) {
    const int32_t from = R(3) + 1;
    open_side(x + W + 1, y, from, H - R(2), 50, 0);
  }
}

inline int32_t step_toward(int32_t from, int32_t to) { return from < to ? 1 : (from > to ? -1 : 0); }

[[gnu::noinline]] void vein(Rng& R, int32_t x, int32_t y) {
  int32_t k = R(12) < 11 ? 0 : R(5) + 5;
  if (R(6) == 0) k = 5;
  else if (R(7) == 0) k = 6;
  else if (R(8) == 0) k = 7;
  else if (R(9) == 0) k = 8;
  else if (R(10) == 0) k = 9;
  for (int seg = 0; seg < 25; ++seg) {
    int32_t cx = x, cy = y;
    int32_t tx, ty;
    if (k == 0) {
      tx = x - 10 + R(20);
      ty = y - 2 - R(8);
    } else {
      tx = x - 3 + R(6);
      ty = y - 2 - R(4);
    }
    for (;;) {
      const int32_t r = k == 0 ? R(3) + 4 : 2;
      const int32_t a = R(r);
      int32_t b = 0;
      for (int32_t i = 0; i <= a; ++i) {
        b = R(r);
        for (int32_t j = 0; j <= b; ++j) {
          // Rows stop at the top of the grid; column 0 and row 0 are left alone.
          const int32_t px = cx + i, py = cy + j;
          if (px > 0 && px < LEVEL_COLS && py > 0 && py < LEVEL_ROWS)
            levelmap[cell_index(px, py)] = static_cast<uint8_t>(k);
        }
      }
      cx += step_toward(cx, tx);
      cy += step_toward(cy, ty);
      if (k == 0) {
        if (R(14) == 0) put(cx + a + 1, cy + b + 1, BLOCK_TORCH);
        if (R(18) == 0) put(cx + a + 1, cy + b + 1, BLOCK_OINTMENT_VASE);
        if (R(24) == 0) put(cx + a + 1, cy + b + 1, static_cast<uint8_t>(248 + R(2)));
      }
      if (R(48) == 0 || (k > 0 && R(6) == 0) || (cx == tx && cy == ty)) break;
    }
  }
}

}  // namespace

// Phase 2: every inner cell, bottom to top, column by column.
void gen_phase_caves() {
  Rng R{randseed};  // a local seed: the byte stores below cannot alias it
  for (int32_t x = 1; x <= LEVEL_COLS - 2; ++x) {
    const int32_t z = zone_of[x];
    const int32_t h = levelheight[x];
    const bool rooms_here = z != 1 && z != 5 && std::abs(x - 7500) > 40;
    // At and above the surface row every step is a no-op that draws nothing: ground values
    // 1..4 and 13 exist only below it, and the other steps test the row against it.
    const int32_t top = std::min(LEVEL_ROWS - 2, h - 1);
    for (int32_t y = 1; y <= top; ++y) {
      cave_webs(R, x, y, z, h);
      cave_floor(R, x, y, z, h);
      ore_growth(R, x, y, h);
      Run run(R.base);
      if (y <= h - 2 && rooms_here) {
        run.event |= run.next(220) == 0;
        if (z == 3) run.event |= run.next(170) == 0;
      }
      if (y < h - 6) {
        run.event |= run.next(880) == 0 && z != 5;
        if (z != 5 && z != 1) {
          if (levelmap[cell_index(x, y)] == 0) run.event |= run.next(850) == 0;
          run.event |= run.next(4000) == 0;
        }
      }
      if (!run.event) {
        R.base = run.end();
        continue;
      }
      if (y <= h - 2 && rooms_here && (R(220) == 0 || (z == 3 && R(170) == 0))) {
        Rng T = R;
        small_room(T, x, y, z);
        R = T;
      }
      if (y < h - 6 && R(880) == 0 && z != 5) {
        Rng T = R;
        tomb(T, x, y, z, h);
        R = T;
      }
      if (y < h - 6 && z != 5 && z != 1 &&
          ((levelmap[cell_index(x, y)] == 0 && R(850) == 0) || R(4000) == 0)) {
        Rng T = R;
        vein(T, x, y);
        R = T;
      }
    }
  }
  randseed = R.seed();
}

// Phase 2, surface: snowmen, crystals, shrines, surface markers and trees.
void gen_phase_surface() {
  SeedScope scope;
  Rng& R = scope.R;
  for (int32_t x = 1; x <= LEVEL_COLS - 2; ++x) {
    const int32_t z = zone_of[x];
    const int32_t h = levelheight[x];
    if (z == 2 && R(50) == 0 && get(x, h - 1) != 0) put(x, h, BLOCK_SNOWMAN);
    else if (z == 6 && R(200) == 0 && get(x, h - 1) != 0) put(x, h, static_cast<uint8_t>(178 + R(5)));
    if (z == 5) continue;
    if (R(460) == 0 && get(x, h) == 0) {
      int32_t v = 90 + R(7);
      put(x, h, static_cast<uint8_t>(v >= 95 ? BLOCK_MYSTIC_SHRINE : v));
    }
    if (R(1200) == 0 && get(x, h) == 0 && std::abs(x - 7500) > 30) {
      const int32_t n = R(2) + 3;
      for (int32_t k = 0; k <= n; ++k) put(x + k, height(x + k), BLOCK_SPAWN_SURFACE);
    }
    if ((x & 1) == 0 && R(3) == 0) {
      const int32_t size = z == 4 ? 8 : z == 7 ? 18 : z == 1 ? 6 : 12;
      int32_t k = 1;
      if (z == 6 && R(3) == 0) put_back(x, h, BLOCK_STONE);
      else put_back(x, h, z == 1 ? BACK_CACTUS_BASE : BACK_TRUNK_BASE);
      while (k < size && (R(3) < 2 || k < size - 8)) {
        uint8_t part;
        if (z == 1) part = static_cast<uint8_t>(230 + R(3));
        else if (z == 4) part = BACK_TRUNK;
        else part = static_cast<uint8_t>(221 + R(3));
        put_back(x, h + k, part);
        ++k;
        if (z == 7 && x % 3 == 0) {
          put_back(x + 1, h + k, BLOCK_LIANA);
          put_back(x - 1, h + k, BLOCK_LIANA);
        }
      }
      if (z == 1) put_back(x, h + k, BACK_CACTUS_TOP);
      else if (z != 6) put_back(x, h + k, BACK_CROWN);
      if (z == 6) {
        put(x, h - 1, BLOCK_STONE);
      } else if (z == 1) {
        put(x, h - 1, BLOCK_SAND);
      } else {
        put(x, h - 1, BLOCK_EARTH_PACKED);
        put(x, h - 2, BLOCK_EARTH_PACKED);
        if (R(2) == 0) put(x + 1, h - 2, BLOCK_EARTH_PACKED);
        if (R(2) == 0) put(x - 1, h - 2, BLOCK_EARTH_PACKED);
      }
    }
  }
}

namespace {

[[gnu::noinline]] void pond(Rng& R, int32_t x, int32_t y) {
  const int32_t W = R(7) + 3;
  const int32_t H = R(7) + 3;
  for (int32_t i = 0; i <= W; ++i) {
    for (int32_t j = 0; j <= H; ++j) {
      const int32_t cx = x + i, cy = y + j;
      // Past the grid's edge nothing is written, but every draw is made, so the generator
      // goes on with the same numbers after a pond cut at the edge.
      const bool inside = in_grid(cx, cy);
      const int32_t c = inside ? cell_index(cx, cy) : 0;
      if (inside && levelmap[c] != 0) {
        levelmap[c] = 0;
        levelliquid[c] = WATER_FULL;
      }
      // A find on the bottom, which a chest, a trap or a marker may take the place of.
      if (j == 0 && R(5) == 0) {
        uint8_t v = find_value(R);
        if (R(16) == 0) v = BLOCK_CHEST;
        else if (R(18) == 0) v = static_cast<uint8_t>(70 + R(2));
        else if (R(18) == 0 && far_from_start(cx, cy)) v = BLOCK_SPAWN_TOMB;
        if (inside) levelmap[c] = v;
      }
    }
  }
  if (R(2) == 0) {
    const int32_t from = R(3) + 1;
    open_side(x - 1, y, from, H - R(2), 0, WATER_FULL);
  }
  if (R(2) == 0) {
    const int32_t from = R(3) + 1;
    open_side(x + W + 1, y, from, H - R(2), 0, WATER_FULL);
  }
  if (R(2) == 0) {
    for (int32_t i = 0; i <= W; ++i) {
      put(x + i, y - 1, BLOCK_SAND);
      if (R(2) == 0) put(x + i, y - 2, BLOCK_SAND);
    }
  }
  const int32_t mc = x + W + 1;
  // Past the right edge there is no surface to measure from: no markers.
  if (mc < LEVEL_COLS && std::abs(mc - 7500) > 30 && std::abs(levelheight[mc] - y + H / 2) > 30) {
    if (R(2) == 0) put(x + W / 2, y + H / 2, BLOCK_SPAWN_DEEP);
    if (W > 3 && R(2) == 0) put(x + W / 2 + 1, y + H / 2, BLOCK_SPAWN_DEEP);
    if (W > 3 && H > 5 && R(2) == 0) put(x + W / 2, y + H / 2 + 1, BLOCK_SPAWN_DEEP);
  }
}

[[gnu::noinline]] void lava_pool(Rng& R, int32_t x, int32_t y, int32_t z) {
  int32_t W = R(7) + 3;
  int32_t H = R(7) + 3;
  if (z == 6) {
    W += R(4);
    H += R(2);
  }
  for (int32_t i = 0; i <= W; ++i)
    for (int32_t j = 0; j <= H; ++j) {
      const int32_t cx = x + i, cy = y + j;
      if (!in_grid(cx, cy)) continue;
      const int32_t c = cell_index(cx, cy);
      if (levelmap[c] != 0) {
        levelmap[c] = 0;
        levelliquid[c] = LAVA_FULL;
      }
    }
  if (R(2) == 0) {
    const int32_t from = R(3) + 1;
    open_side(x - 1, y, from, H - R(2), 0, LAVA_FULL);
  }
  if (R(2) == 0) {
    const int32_t from = R(3) + 1;
    open_side(x + W + 1, y, from, H - R(2), 0, LAVA_FULL);
  }
}

}  // namespace

// Phase 3: ponds and lava pools.
void gen_phase_liquids() {
  Rng R{randseed};  // a local seed: the byte stores below cannot alias it
  for (int32_t x = 1; x <= LEVEL_COLS - 2; ++x) {
    const int32_t z = zone_of[x];
    const int32_t h = levelheight[x];
    const bool pond_zone = z != 1 && z != 3 && z != 5 && z != 6;
    // Ponds and pools start below the surface row only; above it nothing is drawn.
    const int32_t top = std::min(LEVEL_ROWS - 2, h - 1);
    for (int32_t y = 1; y <= top; ++y) {
      const bool lava_here = (y < h - 200 && z != 1 && z != 5) || (y < h && z == 6);
      Run run(R.base);
      if (y < h - 4 && pond_zone) {
        run.event |= run.next(1600) == 0;
        if (y < h - 10) run.event |= run.next(5200) == 0;
      }
      if (lava_here) {
        run.event |= run.next(2000) == 0;
        if (y < h - 400) run.event |= run.next(6500) == 0;
        run.event |= run.next(600) == 0 && z == 6;
      }
      if (!run.event) {
        R.base = run.end();
        continue;
      }
      if (y < h - 4 && pond_zone && (R(1600) == 0 || (y < h - 10 && R(5200) == 0))) {
        Rng T = R;
        pond(T, x, y);
        R = T;
      }
      if (((y < h - 200 && z != 1 && z != 5) || (y < h && z == 6)) &&
          (R(2000) == 0 || (y < h - 400 && R(6500) == 0) || (R(600) == 0 && z == 6))) {
        Rng T = R;
        lava_pool(T, x, y, z);
        R = T;
      }
    }
  }
  randseed = R.seed();
}

// Phase 4: crystals on stone, liquid clean-up, lianas under the surface.
void gen_phase_plants() {
  Rng R{randseed};  // a local seed: the byte stores below cannot alias it
  for (int32_t x = 0; x < LEVEL_COLS; ++x) {
    const int32_t h = levelheight[x];
    const int32_t base = cell_index(x, 0);
    for (int32_t y = 0; y < LEVEL_ROWS; ++y) {
      const int32_t i = base + y;
      const uint8_t above = y + 1 < LEVEL_ROWS ? levelmap[i + 1] : 0;
      if (levelmap[i] == BLOCK_STONE && (above == 0 || R(y + 7000) == 0) && y < h - 8 &&
          R(y / 50 + 800) == 0 && y + 1 < LEVEL_ROWS)
        levelmap[i + 1] = static_cast<uint8_t>(178 + R(4));
      if (is_liquid(levelliquid[i]) && (in_range(levelmap[i], 1, 19) || y > h)) levelliquid[i] = 0;
      const uint8_t over = y + 1 < LEVEL_ROWS ? levelmap[i + 1] : 0;
      if ((in_range(over, 1, 4) || over == 15 || over == 16) && levelmap[i] == 0 && y > h - 10 &&
          R(2) == 0)
        levelmap[i] = BLOCK_LIANA;
      if (over == BLOCK_LIANA && levelmap[i] == 0 && y > h - 10 && R(2) == 0) levelmap[i] = BLOCK_LIANA;
    }
  }
  randseed = R.seed();
}

// Phase 5: the left and right ends of the world are solid unbreakable rock.
void gen_phase_border() {
  for (int32_t x = 0; x < LEVEL_COLS; ++x) {
    if (x >= 20 && x <= 14900) continue;
    const int32_t base = cell_index(x, 0);
    std::memset(levelmap + base, BLOCK_BRIDGMANIT, LEVEL_ROWS);
    std::memset(levelback + base, 0, LEVEL_ROWS);
    std::memset(levelliquid + base, 0, LEVEL_ROWS);
  }
}

// Phase 6: the moon, a layer over the whole width with a two-row floor.
void gen_phase_moon() {
  for (int32_t x = 0; x < LEVEL_COLS; ++x) {
    for (int32_t y = 2661; y <= 2710; ++y) {
      const int32_t i = cell_index(x, y);
      levelmap[i] = y <= 2662 ? BLOCK_BRIDGMANIT : BLOCK_MOON;
      levelback[i] = 0;
      levelliquid[i] = 0;
    }
  }
  add_portal(400, 2713, "OuterSpace", true, false);
}

namespace {

int32_t hall_column(Rng& R) {
  int32_t xs;
  do {
    xs = R(14600) + 200;
  } while (zone(xs) == 5 || zone(xs) == 3);
  return xs;
}

void thickness_step(Rng& R, int32_t& t) {
  if (R(4) == 0 && t > 12) --t;
  if (R(4) == 0 && t < 24) ++t;
}

// Stamps a hall, adds its NPC at the given offset from the returned position, and may make it
// the view point; every hall is a level point.
void place_hall(Rng& R, const char* name, int32_t x, int32_t y, uint8_t kind, int32_t npc_dy) {
  building_name = name;
  randseed = R.seed();  // the buildings and the NPC draw from the shared generator
  load_building(building_name);
  add_building(x, y, 1, building_name);
  add_monster(static_cast<float>(x), static_cast<float>(y + npc_dy), kind, true, false);
  R = Rng(randseed);
  if (R(6) == 0) {
    view_x = static_cast<float>(x);
    view_y = static_cast<float>(y);
  }
  add_level_point(x, y);
}

}  // namespace

// Phase 7: the mushroom band below row 1500 and the deep band near row 750.
void gen_phase_bands() {
  SeedScope scope;
  Rng& R = scope.R;
  int32_t t = R(10) + 12;
  int32_t T = 1500;
  const int32_t xs = hall_column(R);
  int32_t hx = xs, hy = 0;
  int32_t s = 0;
  for (int32_t x = 1; x <= LEVEL_COLS - 2; ++x) {
    const int32_t h = levelheight[x];
    thickness_step(R, t);
    if (R(10) == 0 || T > h - 30) --T;
    if (R(10) == 0 || T < 1500) ++T;
    for (int32_t y = T - t; y <= T; ++y) {
      if (!in_grid(x, y)) continue;
      const int32_t i = cell_index(x, y);
      if ((x & 1) == 0 && y == T - t && R(2) == 0) s = R(4) + 4;
      levelmap[i] = 0;
      levelliquid[i] = 0;
      if (R(10) == 0) levelmap[i] = BLOCK_GLOW_MUSHROOM;
      levelback[i] = s > 1 ? uint8_t{BACK_MUSHROOM_STEM}
                    : s == 1 ? uint8_t{BACK_MUSHROOM_CAP} : uint8_t{BLOCK_MAGMA_MUSHROOM};
      if (s > 0) --s;
      if (y == T - t || y == T) levelmap[i] = BLOCK_MAGMA_MUSHROOM;
    }
    if (x == xs) hy = T - t + 1;
  }
  place_hall(R, "Groundhall", hx, hy, 39, 1);

  t = R(10) + 12;
  T = 750;
  const int32_t xs2 = hall_column(R);
  const int32_t xs3 = hall_column(R);
  int32_t hy2 = 0, hy3 = 0;
  for (int32_t x = 1; x <= LEVEL_COLS - 2; ++x) {
    thickness_step(R, t);
    // Held near its start row as the mushroom band is held below the surface.
    if (R(10) == 0 || T > DEEP_BAND_MAX) --T;
    if (R(10) == 0 || T < DEEP_BAND_MIN) ++T;
    for (int32_t y = T - t; y <= T; ++y) {
      if (!in_grid(x, y)) continue;
      const int32_t i = cell_index(x, y);
      levelmap[i] = 0;
      levelliquid[i] = 0;
      if (R(10) == 0) levelmap[i] = BLOCK_GLOW_DEEP;
      levelback[i] = BLOCK_MAGMA;
      if (y == T - t || y == T) levelmap[i] = BLOCK_MAGMA;
    }
    if (x == xs2) hy2 = T - t + 1;
    if (x == xs3) hy3 = T - t + 1;
  }
  place_hall(R, "UnderHall", xs2, hy2, 37, -2);
  place_hall(R, "Goldsmith", xs3, hy3, 35, -2);
}

void gen_small_room(int32_t x, int32_t y) {
  SeedScope scope;
  small_room(scope.R, x, y, zone(x));
}
void gen_tomb(int32_t x, int32_t y) {
  SeedScope scope;
  tomb(scope.R, x, y, zone(x), height(x));
}
void gen_vein(int32_t x, int32_t y) {
  SeedScope scope;
  vein(scope.R, x, y);
}
void gen_pond(int32_t x, int32_t y) {
  SeedScope scope;
  pond(scope.R, x, y);
}
void gen_lava_pool(int32_t x, int32_t y) {
  SeedScope scope;
  lava_pool(scope.R, x, y, zone(x));
}

void init_level() {
  init_LevelEmpty();
  try {
    loading_step("Initializing World - Adding holes and ditches");
    gen_phase_holes();
    loading_step("Initializing World - Adding caves and tombs");
    gen_phase_caves();
    gen_phase_surface();
    loading_step("Initializing World - Adding water and lava");
    gen_phase_liquids();
    loading_step("Initializing World - Adding grass and plants");
    gen_phase_plants();
    loading_step("Initializing World - Setting the end of the world as we know it");
    gen_phase_border();
    loading_step("Initializing World - Adding Outer Space and Moon");
    gen_phase_moon();
    loading_step("Initializing World - Mushroom und Deep Underground areas");
    gen_phase_bands();
    loading_step("Initializing World - Adding Temples and Buildings");
    gen_phase_buildings();
  } catch (...) {
    log_error("Error init level");
  }
}

}  // namespace vdx
