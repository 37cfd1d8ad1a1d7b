/*
 * Stamps the buildings into a generated level. Each kind is described by a Row, whose callbacks
 * draw a candidate position, judge it and act on the result; place runs a Row for one copy and
 * place_all for its whole count. The blueprint is shared state: load has to run before the rows
 * that use it, because the distance test reads the bounds of the blueprint in memory. The order of
 * the calls and of the random draws inside them decides the layout, so moving a row changes the
 * world that follows. The stair pass comes last, over the finished map.
 */
#include "world/placement.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "actors/monsters.h"
#include "shell/errorlog.h"
#include "shell/random.h"
#include "world/blocks.h"
#include "world/buildings.h"
#include "world/containers.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/worldfiles.h"

namespace vdx {

namespace {

// A column off the level gives LEVEL_NONE instead of a read outside the array, so callers may
// probe x + 12 or a marker's column unchecked.
int32_t h(int32_t c) { return (c >= 0 && c < LEVEL_COLS) ? levelheight[c] : LEVEL_NONE; }
// Off the level the landscape counts as 0, which passes not53, not51 and not5 but fails a test for
// one given landscape such as 1 or 6.
int32_t z(int32_t c) { return (c >= 0 && c < LEVEL_COLS) ? get_landscape(c) : 0; }
bool not_z(int32_t c, int32_t a, int32_t b) { return z(c) != a && z(c) != b; }

void load(const std::string& name) {
  building_name = name;
  load_building(building_name);
}

void npc(int32_t nx, int32_t ny, uint8_t kind) {
  add_monster(static_cast<float>(nx), static_cast<float>(ny), kind, true, false);
}

// One chance in `range` to move the view here. A later hit overwrites an earlier one, so the last
// building that wins its draw keeps the view.
void view_if(int32_t range, int32_t x, int32_t y) {
  if (Random(range) == 0) {
    view_x = static_cast<float>(x);
    view_y = static_cast<float>(y);
  }
}
void point_if(int32_t range, int32_t x, int32_t y) {
  if (Random(range) == 0) add_level_point(x, y);
}

using Candidate = std::function<std::pair<int32_t, int32_t>(int32_t k)>;
using Test = std::function<bool(int32_t x, int32_t k)>;
using After = std::function<void(int32_t x, int32_t y, int32_t k)>;

// One kind of building and the rules for placing it. `name` does not load the blueprint; the
// caller must have done that.
struct Row {
  const char* name;
  int32_t count;
  // Upper limit of draws for one copy. With 1 the first candidate is used whatever the tests say.
  int32_t attempts;
  int32_t mode;
  // `k` is the number of the copy, counted from 0; zone and after receive the same one.
  Candidate at;
  Test zone;
  // Runs once the building is stamped; null when nothing follows.
  After after;
  // False leaves out the distance test, so the copy may touch other buildings.
  bool overlap = true;
};

// Draws candidates until one passes its zone test and keeps its distance (the last one is
// used either way), stamps the blueprint and hands the returned position on.
void place(const Row& r, int32_t k) {
  int32_t x = 0, y = 0;
  for (int32_t a = 0; a < r.attempts; ++a) {
    std::tie(x, y) = r.at(k);
    // The landscape is tested first, so the distance test runs only for candidates in a fitting
    // zone.
    if (r.zone(x, k) &&
        (!r.overlap || !OverlapBuilding(x, y, blueprint_bounds[0], blueprint_bounds[1],
                                        blueprint_bounds[2], blueprint_bounds[3])))
      break;
  }
  add_building(x, y, r.mode, r.name);
  if (r.after) r.after(x, y, k);
}

void place_all(const Row& r) {
  for (int32_t k = 0; k < r.count; ++k) place(r, k);
}

// A spawn marker beside a buried room, unless it lands at the start.
void marker(int32_t x, int32_t y) {
  // Columns off the level count as far here and are then refused by in_grid. At column 7510 a
  // marker 10 rows below the surface is dropped, while one 25 rows below it is stamped.
  const bool far = (x < 0 || x >= LEVEL_COLS) || std::abs(x - 7500) > 30 || std::abs(h(x) - y) > 20;
  if (far && in_grid(x, y)) levelmap[cell_index(x, y)] = BLOCK_SPAWN_TOMB;
}

// x from one of two ranges; the R2 draw comes first, then the range draw.
int32_t either(int32_t base0, int32_t sign0, int32_t r0, int32_t base1, int32_t sign1,
               int32_t r1) {
  // With 7350, -1, 250 and 7650, 1, 250 the result is 7101 to 7350 or 7650 to 7899, both sides
  // being equally likely.
  if (Random(2) == 0) return base0 + sign0 * Random(r0);
  return base1 + sign1 * Random(r1);
}

auto any_zone = [](int32_t, int32_t) { return true; };
auto not53 = [](int32_t x, int32_t) { return not_z(x, 5, 3); };
auto not51 = [](int32_t x, int32_t) { return not_z(x, 5, 1); };
auto not5 = [](int32_t x, int32_t) { return z(x) != 5; };
auto surface = [](int32_t, int32_t) {
  const int32_t x = Random(14800) + 100;
  return std::pair{x, h(x)};
};

// Loads the blueprint and places `count` copies at columns xo to xo + xr - 1, dy0 rows from the
// surface, each with an NPC offset by nx, ny from the building's position.
void shop_row(const char* name, int32_t count, int32_t xr, int32_t xo, int32_t dy0, uint8_t kind,
              int32_t nx, int32_t ny, Test zone = not53) {
  load(name);
  place_all({name, count, 51, 2,
             [=](int32_t) {
               const int32_t x = Random(xr) + xo;
               return std::pair{x, h(x) + dy0};
             },
             zone, [=](int32_t x, int32_t y, int32_t) { npc(x + nx, y + ny, kind); }});
}

// One building with its NPC (kind 0: none), the view and a level point.
void start_row(const char* name, int32_t attempts, int32_t mode, Candidate at, Test zone,
               int32_t kind, int32_t nx, int32_t ny, int32_t view,
               std::function<void(int32_t, int32_t)> extra = nullptr) {
  load(name);
  place({name, 1, attempts, mode, std::move(at), std::move(zone),
         [=](int32_t x, int32_t y, int32_t) {
           if (kind > 0) npc(x + nx, y + ny, static_cast<uint8_t>(kind));
           if (extra) extra(x, y);
           view_if(view, x, y);
           add_level_point(x, y);
         }},
        0);
}

// Makes a candidate drawn from two column ranges, usually one on each side of the start, with its
// row dy above the surface of the drawn column (negative: below).
Candidate near(int32_t b0, int32_t s0, int32_t r0, int32_t b1, int32_t s1, int32_t r1, int32_t dy) {
  return [=](int32_t) {
    const int32_t x = either(b0, s0, r0, b1, s1, r1);
    return std::pair{x, h(x) + dy};
  };
}

// 7542 is the column of the start shrine, so columns 7242 to 7842 are refused.
bool far_from_shrine(int32_t x, int32_t) { return z(x) != 5 && std::abs(x - 7542) > 300; }

}  // namespace

// Replaces the edge block of a one-row step by a stair: 30 or 31 where the ground rises to the
// right, 35 or 36 where it rises to the left. Landscape 6 is left out. The map is changed in
// place, so a stair no longer counts as ground or plant when its neighbours are tested.
void gen_stairs() {
  auto ground = [](int v) { return in_range(v, 1, 17); };
  auto plant = [](int v) { return in_range(v, 170, 177); };
  for (int32_t x = 1; x <= LEVEL_COLS - 1; ++x) {
    if (z(x) == 6) continue;
    const int32_t hx = h(x);
    // Only rows within 3 of the surface can pass the tests.
    const int32_t y0 = std::max(1, hx - 3), y1 = std::min(LEVEL_ROWS - 2, hx + 3);
    // The limits keep the rows y - 1 and y + 1 inside the level.
    for (int32_t y = y0; y <= y1; ++y) {
      const int32_t i = cell_index(x, y);
      int v = levelmap[i];
      const bool open_above = map_at(x, y + 1) == 0 && map_at(x, y + 2) == 0;
      // With the surface at row 100 in column x - 1 and at 101 in x and x + 1, cell (x, 101) has
      // air to its left and ground below and to its right, so it becomes a stair. A peak one
      // column wide has no ground beside it and stays.
      if ((ground(v) || plant(v)) && open_above && ground(map_at(x, y - 1)) &&
          (map_at(x - 1, y) == 0 || plant(map_at(x - 1, y))) && ground(map_at(x + 1, y))) {
        levelmap[i] = static_cast<uint8_t>(30 + Random(2));
        // Read again so that the mirrored test below sees the stair, which is neither ground nor
        // plant, and cannot stamp it a second time.
        v = levelmap[i];
      }
      if ((ground(v) || plant(v)) && open_above && ground(map_at(x, y - 1)) &&
          (map_at(x + 1, y) == 0 || plant(map_at(x + 1, y))) && ground(map_at(x - 1, y)))
        levelmap[i] = static_cast<uint8_t>(35 + Random(2));
    }
  }
}

void gen_phase_buildings() {
  // The tutorial and the start shrine.
  load("Tutorial");
  // The column is fixed; the tutorial starts 21 rows below the surface.
  int32_t x = 7498, y = h(7498) - 21;
  add_building(x, y, 2, "Tutorial");
  {
    // Searches down column x + 5 from 49 rows above y to the first filled cell; the tutorial row
    // is the empty one above it. A floor at row 300 gives 301. If the column is empty the search
    // ends at 0, which is logged, and the row becomes 1.
    int32_t r = y + 49;
    while (r > 0 && map_at(x + 5, r) == 0) --r;
    if (r <= 0) write_errorlog("Error: Tutorial Position is on 0");
    tutorial_row = r + 1;
  }
  view_if(4, x, y);
  add_level_point(x, y);
  // Kept because x and y are reused from here on; the shrine's row is derived from it.
  const int32_t tut_y = y;

  load("Shrine");
  x = 7542, y = tut_y + 3;
  add_building(x, y, 2, "Shrine");

  load("Mine-Small");
  x = 7500 + Random(25);
  // 14 to 23 rows below the surface, close to the start.
  y = h(x) - 14 - Random(10);
  add_building(x, y, 1, "Mine-Small");

  // Dungeons, kept apart with the bounds of the blueprint in memory.
  for (int32_t k = 0; k < 8; ++k) {
    for (int32_t a = 0; a < 101; ++a) {
      x = Random(14500) + 200;
      // Rows from 100 up to 151 below the surface, so the surface must lie above row 250 for the
      // draw to have a range.
      y = Random(h(x) - 250) + 100;
      if (not_z(x, 5, 3) && !OverlapBuilding(x, y, blueprint_bounds[0], blueprint_bounds[1],
                                             blueprint_bounds[2], blueprint_bounds[3]))
        break;
    }
    add_dungeon(x, y);
  }
  // x and y still belong to the last of the eight dungeons.
  if (Random(5) == 0) add_level_point(x + 100, y + 30);

  // The table of buildings.
  place_all({"Mine-Small", 8, 101, 1,
             [](int32_t) {
               const int32_t cx = Random(14800) + 100;
               // Rows from 500 up to 101 below the surface.
               return std::pair{cx, Random(h(cx) - 600) + 500};
             },
             not53, [](int32_t bx, int32_t by, int32_t) { marker(bx + 5, by - 3); }});
  for (const char* name : {"Underroom01", "Underroom02"}) {
    load(name);
    place_all({name, 60, 51, 1,
               [](int32_t) {
                 const int32_t cx = Random(14800) + 100;
                 // 16 to 1015 rows below the surface.
                 return std::pair{cx, h(cx) - 16 - Random(1000)};
               },
               not51, [](int32_t bx, int32_t by, int32_t) { marker(bx - 6, by - 1); }});
  }
  load("Arena");
  place({"Arena", 1, 51, 2,
         [](int32_t) {
           // Columns 6000 to 8999; the zone test then keeps 50 columns clear around 7500.
           const int32_t cx = Random(3000) + 6000;
           return std::pair{cx, h(cx)};
         },
         [](int32_t cx, int32_t) { return std::abs(cx - 7500) > 50 && not_z(cx, 5, 3); },
         [](int32_t bx, int32_t by, int32_t) {
           npc(bx + 18, by - 3, 43);
           view_if(6, bx, by);
           point_if(5, bx, by);
         }},
        0);
  shop_row("Merchant", 5, 14800, 100, 0, 31, 4, 0);
  // Places a kind whose row comes from `yfn`, called with the drawn column. Most callers read the
  // surface 10 or 12 columns to the right of x, so the building is levelled with the ground there
  // and not at its own x. Kind 0 places no NPC.
  auto inn = [](const char* name, int32_t count, int32_t mode,
                std::function<int32_t(int32_t)> yfn, int32_t kind, int32_t nx, int32_t ny) {
    load(name);
    place_all({name, count, 51, mode,
               [=](int32_t) {
                 const int32_t cx = Random(14600) + 200;
                 return std::pair{cx, yfn(cx)};
               },
               not53, [=](int32_t bx, int32_t by, int32_t) {
                 if (kind > 0) npc(bx + nx, by + ny, static_cast<uint8_t>(kind));
                 point_if(4, bx, by);
               }});
  };
  inn("FoodInn", 6, 2, [](int32_t c) { return h(c + 12) + 3; }, 42, 4, 2);
  inn("Hotel", 6, 2, [](int32_t c) { return h(c + 12); }, 44, 5, -3);
  inn("Chappel", 6, 2, [](int32_t c) { return h(c + 10); }, 0, 0, 0);
  // The buried variant takes rows from 500 up to 501 below the surface.
  inn("ChappelUnder", 15, 2, [](int32_t c) { return Random(h(c + 12) - 1000) + 500; }, 0, 0,
      0);
  inn("UnderFood", 6, 1, [](int32_t c) { return h(c + 12) - 10; }, 42, 4, -3);
  inn("UnderFood", 5, 1, [](int32_t c) { return Random(h(c + 12) - 1000) + 500; }, 42, 4,
      -5);
  shop_row("Knightsplace", 4, 14900, 50, 0, 34, 4, 2, not5);
  shop_row("Knightsplace2", 4, 14800, 100, 0, 34, 4, 2, not5);
  shop_row("Cauldron", 5, 14900, 50, 0, 41, 4, 2, not5);
  load("Deeproom01");
  place_all({"Deeproom01", 50, 51, 2,
             [](int32_t) {
               const int32_t cx = Random(14800) + 100;
               // Rows 50 to 1049, whatever the height of the surface.
               return std::pair{cx, Random(1000) + 50};
             },
             not51, nullptr});
  for (const char* name : {"Skyroom01", "Skyroom02"}) {
    load(name);
    place_all({name, 20, 51, 3,
               [](int32_t) {
                 const int32_t cx = Random(14800) + 100;
                 // 20 to 519 rows above the surface; with any landscape allowed, only the distance
                 // test can refuse a spot.
                 return std::pair{cx, Random(500) + h(cx) + 20};
               },
               any_zone, nullptr});
  }
  // Three boss halls, in rock land, abandoned lands and snow.
  for (int32_t k = 0; k < 3; ++k) {
    // Loaded again, because other blueprints have replaced the arena since its first use.
    load("Arena");
    static constexpr int32_t zones[3] = {6, 3, 2};
    place({"Arena", 1, 501, 2,
           [](int32_t) {
             // Half of the draws search the whole width and half only columns 8000 to 8499. Each
             // hall must hit one given landscape, hence the 501 attempts.
             const int32_t cx = Random(2) == 0 ? Random(14800) + 100 : Random(500) + 8000;
             return std::pair{cx, h(cx) - 1};
           },
           [](int32_t cx, int32_t kk) { return z(cx) == zones[kk]; },
           [](int32_t bx, int32_t by, int32_t kk) {
             // The hall's number picks its boss: kinds 100, 101 and 102.
             npc(bx + 20, by + 1, static_cast<uint8_t>(100 + kk));
             view_if(4, bx, by);
             add_level_point(bx, by);
           }},
          k);
  }
  start_row("Hospital", 101, 2, near(7350, -1, 250, 7650, 1, 250, -1), not53, 33, 4, -4, 4,
            [](int32_t bx, int32_t by) { add_portal(bx, by - 1, "Hospital", true, false); });
  start_row("Alchemist", 101, 2,
            [](int32_t) {
              // Columns 4501 to 6500, left of the start.
              const int32_t cx = 6500 - Random(2000);
              return std::pair{cx, h(cx) - 1};
            },
            not53, 45, 2, -2, 4);
  load("Shrine2");
  // The callback below overwrites these for each shrine, so the view and the level point go to the
  // eighth.
  x = y = 0;
  for (int32_t k = 0; k < 8; ++k)
    place({"Shrine2", 1, 51, 2,
           [](int32_t) {
             const int32_t cx = Random(14800) + 100;
             return std::pair{cx, h(cx) - 1};
           },
           far_from_shrine, [&](int32_t bx, int32_t by, int32_t) { x = bx, y = by; }},
          k);
  view_if(5, x, y);
  add_level_point(x, y);
  load("Undershrine");
  place_all({"Undershrine", 20, 51, 1,
             [](int32_t) {
               const int32_t cx = Random(14800) + 100;
               const int32_t cy = Random(h(cx) - 150);
               // The two draws together reach from row 0 to 52 below the surface.
               return std::pair{cx, cy + Random(100)};
             },
             far_from_shrine, nullptr});
  start_row("Forge", 101, 2, near(8100, 1, 600, 6900, -1, 600, -1), not53, 30, 4, -5, 4);
  start_row("Pyramid", 151, 2,
            [](int32_t) {
              const int32_t cx = Random(14500) + 250;
              return std::pair{cx, h(cx) - 3};
            },
            [](int32_t cx, int32_t) { return z(cx) == 1; }, 0, 0, 0, 4);
  // Columns 8000 to 8799 or 6201 to 7000.
  start_row("Tannery", 101, 2, near(8000, 1, 800, 7000, -1, 800, -1), not53, 32, 4, 0, 4);
  start_row("Minershop", 101, 2, near(7570, 1, 250, 7430, -1, 250, -15), not53, 40, 0, -6, 4,
            [](int32_t bx, int32_t by) { add_portal(bx + 1, by - 6, "Minershop", true, false); });
  start_row("Pool", 101, 2, near(7650, 1, 650, 7350, -1, 650, -4), not53, 0, 0, 0, 6);
  start_row("Tower", 101, 2, near(7800, 1, 400, 7200, -1, 400, -1), not53, 38, 0, 1, 4);
  start_row("SkyHall", 51, 3,
            [](int32_t) {
              int32_t cx = 7500 + Random(5000);
              // The second draw pulls the column back: the result lies in 2501 to 12499 and falls
              // most often near 7500.
              cx -= Random(5000);
              return std::pair{cx, 2500 - Random(250)};
            },
            not53, 36, 0, -6, 6);
  // Two islands in the sea.
  load("Island");
  // Both islands are set from the first column of landscape 5: the first 10 to 59 columns in, the
  // second 200 to 349.
  const int32_t s5 = landscape_starts[5];
  place({"Island", 1, 201, 2,
         [s5](int32_t) {
           const int32_t cx = Random(50) + s5 + 10;
           return std::pair{cx, h(cx) - 6};
         },
         any_zone, nullptr},
        0);
  // A single attempt, so this island takes its first draw; its position is kept for the view and
  // the level point.
  place({"Island", 1, 1, 2,
         [s5](int32_t) {
           const int32_t cx = Random(150) + s5 + 200;
           return std::pair{cx, h(cx) - 11};
         },
         any_zone, [&](int32_t bx, int32_t by, int32_t) { x = bx, y = by; }},
        0);
  view_if(6, x, y);
  add_level_point(x, y);
  load("Temple");
  place({"Temple", 1, 101, 3, near(8500, 1, 500, 6500, -1, 500, -2), not5, nullptr}, 0);
  for (int32_t k = 0; k < 3; ++k)
    place({"Temple", 1, 1, 1,
           [](int32_t) {
             // With one attempt the row cannot redraw, so the candidate itself repeats until it
             // leaves landscapes 5 and 1. The level needs some other landscape between columns 100
             // and 14899 for this to end.
             int32_t cx = Random(14800) + 100;
             while (z(cx) == 5 || z(cx) == 1) cx = Random(14800) + 100;
             return std::pair{cx, h(cx) - 50 - Random(200)};
           },
           any_zone, [&](int32_t bx, int32_t by, int32_t) { x = bx, y = by; }, false},
          k);
  view_if(5, x, y);
  add_level_point(x, y);

  // Stairs at one-row steps of the surface.
  gen_stairs();
}

}  // namespace vdx
