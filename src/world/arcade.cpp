/*
 * Builds block rooms straight into the shared level grids and populates them. init_levelArcade
 * empties the world, lays out rows of rooms through init_Room, then cuts holes and doorways
 * through the finished walls, so the cutting has to come last. init_Room settles the kind, clears
 * its rectangle, builds one interior, and adds torches, walls and background before furnishing
 * what is still open. The resident flags are shared by the rooms of a world, so a slot is given
 * out once. Random drives most choices, so adding or reordering draws changes everything built
 * after them.
 */
#include "world/arcade.h"

#include <cstdlib>

#include "actors/monsters.h"
#include "character/player.h"
#include "shell/random.h"
#include "shell/sound.h"
#include "world/containers.h"
#include "world/landscape.h"
#include "world/level.h"
#include "world/levelgen.h"

namespace vdx {

std::array<bool, 10> arcade_resident_flags = {};

namespace probe {
std::vector<ArcadeRoom> arcade_rooms;
}

namespace {

constexpr uint8_t JUMP_BOARD = 116, ARROW_TRAP = 84, TORCH = 200, FIRE_BASIN = 201;
constexpr uint8_t ROCK = 17;

// The resident of each slot, in the order the slots are tried.
constexpr std::array<int32_t, 10> resident_kinds = {30, 31, 30, 31, 33, 33, 35, 38, 39, 45};

// Rooms lie well inside the grid, but a dungeon of an ordinary world may sit near its edge:
// cells outside it are skipped.
void put(int32_t x, int32_t y, int32_t v) {
  if (!in_grid(x, y)) return;
  const int32_t i = cell_index(x, y);
  // A cell holds one byte, so v has to stay within 0 to 255; the furniture codes here go up to
  // 249.
  levelmap[i] = static_cast<uint8_t>(v);
  // A solid block pushes out the water or lava of a cave the room's walls cut into.
  if (v >= 1 && v <= 19) levelliquid[i] = 0;
}
void put_back(int32_t x, int32_t y, uint8_t v) {
  if (in_grid(x, y)) levelback[cell_index(x, y)] = v;
}
// Outside the grid reads as 0, like an open cell, so furnish finds no floor there and places
// nothing on it.
int32_t at(int32_t x, int32_t y) { return in_grid(x, y) ? levelmap[cell_index(x, y)] : 0; }
void clear_front(int32_t x, int32_t y) { put(x, y, 0); }

// A box of 17 by 11 cells around the start point, which furnish leaves free.
bool near_start(int32_t cx, int32_t r) {
  return std::abs(cx - ARCADE_START_X) <= 8 && std::abs(r - ARCADE_START_Y) <= 5;
}

// Returns -1 when no roll succeeds, which leaves the room without a kind.
int32_t room_monster_kind(int32_t z) {
  if (z == 1 && Random(3) == 0) return 2;
  if (z == 6 && Random(3) == 0) return 50;
  if (z == 4 && Random(3) == 0) return 9;
  if (z == 2 && Random(3) == 0) return 54;
  static constexpr std::pair<int32_t, int32_t> chances[] = {
      {12, 10}, {12, 12}, {11, 1}, {11, 4}, {10, 6}, {9, 7},
      {9, 51},  {8, 53},  {8, 55}, {8, 56}};
  // A later entry gets what the earlier ones leave: kind 10 comes up 1 time in 12, kind 12 then
  // 11/12 of 1/12, about 1 in 13.
  for (const auto& [n, kind] : chances)
    if (Random(n) == 0) return kind;
  return -1;
}

struct Materials {
  int32_t b, c;
};
Materials room_materials(int32_t z, int32_t y) {
  // y is the room's bottom row, so the whole room takes one pair; in the arcade layout the rows at
  // 1500, 1520 and 1540 count as upper.
  const bool upper = y >= 1500;
  switch (z) {
    case 1: return upper ? Materials{18, 11} : Materials{23, 23};
    case 2: return upper ? Materials{12, 19} : Materials{22, 22};
    case 3: return upper ? Materials{15, 13} : Materials{24, 14};
    case 6: return upper ? Materials{5, 5} : Materials{20, 5};
    case 7: return upper ? Materials{15, 2} : Materials{29, 21};
    default: return upper ? Materials{15, 1} : Materials{21, 20};
  }
}

// b is the block for fills, floors, ceiling and left wall, c the one for the right wall. m and o
// are rolled once per room: m = 3 moves the boards of fill_pattern to the middle, and o picks the
// shape of a fill or the height of a side block.
struct Room {
  int32_t x, y, w, h, mid;
  int32_t b, c;
  int32_t m, o;
};

// The jump boards at both sides of a hall, resident or start room.
void side_boards(const Room& rm, int32_t r, int32_t inner, int32_t outer) {
  // The right side mirrors the left: x = 0, w = 50, inner 4 and outer 5 give columns 4, 5, 45 and
  // 46.
  put(rm.x + inner, r, JUMP_BOARD);
  put(rm.x + outer, r, JUMP_BOARD);
  put(rm.x + rm.w - outer, r, JUMP_BOARD);
  put(rm.x + rm.w - inner, r, JUMP_BOARD);
}

void elemental_hall(Room& rm, int32_t ntyp) {
  // Written through the reference because init_Room builds the outer walls from rm.b and rm.c
  // afterwards.
  rm.b = rm.c = ROCK;
  for (int32_t cx = rm.x + 5; cx <= rm.x + rm.w - 6; ++cx) put(cx, rm.y + 16, JUMP_BOARD);
  for (int32_t r = rm.y; r <= rm.y + rm.h; ++r)
    if (r != rm.y + 16 && r % 4 == 0) side_boards(rm, r, 4, 5);
  const auto kind = static_cast<uint8_t>(ntyp);
  add_monster(float(rm.mid - 4), float(rm.y + 12), kind, true, false);
  add_monster(float(rm.mid + 4), float(rm.y + 12), kind, true, false);
}

void resident_stations(const Room& rm, int32_t ntyp) {
  // One row above the floor that lived_in_room lays at y + 8, so that floor has to exist for the
  // stations to stand on.
  const int32_t row = rm.y + 9;
  switch (ntyp) {
    case 30: case 32: case 34: case 35:
      put(rm.mid + 2, row, 107);  // anvil
      put(rm.mid + 4, row, 110);  // melting furnace
      break;
    case 31:
      put(rm.mid + 2, row, 129);  // crate
      put(rm.mid + 4, row, 130);  // barrel
      break;
    case 33: case 45: put(rm.mid + 2, row, 114); break;  // cooking cauldron
    case 38: case 39:
      put(rm.mid + 2, row, 115);  // magic cauldron
      put(rm.mid + 4, row, 111);  // arcane enchanter
      break;
    default: break;
  }
}

void lived_in_room(const Room& rm, int32_t ntyp) {
  for (int32_t cx = rm.x + 8; cx <= rm.x + rm.w - 8; ++cx) {
    put(cx, rm.y + 8, rm.b);
    put(cx, rm.y + 16, rm.b);
  }
  for (int32_t r = rm.y; r <= rm.y + rm.h; ++r) {
    // Boards at offset 8 would otherwise replace the end cells of the two floors, which begin and
    // end at that offset.
    if (r == rm.y + 8 || r == rm.y + 16) continue;
    if (r % 8 == 4) side_boards(rm, r, 8, 7);
    else if (r % 8 == 0) side_boards(rm, r, 5, 4);
  }
  // Residents finish here; the code after this branch is for ntyp 0.
  if (ntyp >= 30) {
    add_monster(float(rm.mid), float(rm.y + 10), static_cast<uint8_t>(ntyp), true, false);
    const bool block = Random(3) == 0;
    add_portal(rm.mid - 2, rm.y + 10, "Somebody", block, false);
    put(rm.mid - 2, rm.y + 9, FIRE_BASIN);
    resident_stations(rm, ntyp);
    return;
  }
  // The start room: a shrine and a basin beside the start, and perhaps somebody to talk to.
  put(1104, 1471, 127);
  put(1096, 1471, 202);
  // The break allows one visitor at most. All four rolls fail 0.9^4 = 66% of the time, so about
  // one start room in three has somebody.
  for (const uint8_t kind : {30, 31, 33, 38})
    if (Random(10) == 0) {
      add_monster(1093.0f, 1471.0f, kind, true, false);
      break;
    }
}

// Lower and upper fill: rows of the band filled, with a shaft or a rough pillar by o.
void fill_pattern(const Room& rm, bool lower) {
  for (int32_t cx = rm.x + 1; cx <= rm.x + rm.w - 1; ++cx)
    for (int32_t r = rm.y + 1; r <= rm.y + rm.h - 1; ++r) {
      // In a room 20 rows high the lower fill takes rows y + 1 to y + 9 and the upper one y + 12
      // to y + 19, which keeps y + 10 and y + 11 open for passage.
      const int32_t band = (r - rm.y) % 20;
      bool fill = false;
      if (lower ? band < 10 : band > 11) {
        // o = 1 leaves a shaft two cells wide. For o = 2 the half width is rolled anew for each
        // cell, which roughens the edge: up to 2 cells from the middle is always filled, 5 cells 1
        // time in 4, 6 or more never.
        if (rm.o == 0) fill = true;
        else if (rm.o == 1) fill = cx != rm.mid - 1 && cx != rm.mid;
        else if (rm.o == 2) fill = std::abs(cx - rm.mid) < Random(4) + 3;
      }
      if (fill) {
        put(cx, r, rm.b);
      } else if (r % 4 == 0) {
        // Boards go on every fourth row of the cells left open, so a filled cell is not broken up
        // by them.
        const bool board = rm.m == 3 ? (cx == rm.mid - 1 || cx == rm.mid)
                                     : (cx % 8 == 3 || cx % 8 == 4);
        if (board) put(cx, r, JUMP_BOARD);
      }
    }
}

void side_blocks(const Room& rm, bool left) {
  for (int32_t cx = rm.x + 1; cx <= rm.x + rm.w - 1; ++cx)
    for (int32_t r = rm.y + 1; r <= rm.y + rm.h - 1; ++r) {
      // The pattern repeats every 50 columns, so a room 100 wide gets two blocks. Offsets 24 and
      // 25 stay open in either version, and the first such gap takes the boards.
      const int32_t d = (cx - rm.x) % 50;
      // With o = 0 the block is a low one that ends at y + 8; otherwise it reaches the ceiling.
      if ((left ? d < 24 : d > 25) && (rm.o != 0 || r - rm.y < 9)) put(cx, r, rm.b);
      if ((cx == rm.x + 24 || cx == rm.x + 25) && r % 4 == 0) put(cx, r, JUMP_BOARD);
    }
}

void platforms(const Room& rm) {
  for (int32_t cx = rm.x + 1; cx <= rm.x + rm.w - 1; ++cx)
    for (int32_t r = rm.y + 1; r <= rm.y + rm.h + 1; ++r) {
      // Staggers the platforms: columns with cx % 8 == 4 on rows divisible by 8, the others four
      // columns and four rows off.
      if (!((cx % 8 == 4 && r % 8 == 0) || (cx % 8 == 0 && r % 8 == 4))) continue;
      if (Random(2) == 0) {
        put(cx, r, JUMP_BOARD);
        put(cx + 1, r, JUMP_BOARD);
      } else {
        for (int32_t k = 0; k < 3; ++k) put(cx + k, r, rm.b);
        // A trap sits on top 1 time in 3, and underneath in a third of the remaining cases, 2 in
        // 9.
        if (Random(3) == 0) put(cx, r + 1, ARROW_TRAP);
        else if (Random(3) == 0) put(cx, r - 1, ARROW_TRAP);
      }
    }
}

void floors(const Room& rm) {
  for (int32_t cx = rm.x + 1; cx <= rm.x + rm.w - 1; ++cx)
    for (int32_t r = rm.y + 1; r <= rm.y + rm.h + 1; ++r) {
      // Leaves a gap of seven cells around the middle, so the storeys stay connected.
      if (r % 8 != 0 || std::abs(cx - rm.mid) <= 3) continue;
      put(cx, r, rm.b);
      if (Random(6) == 0) put(cx + 1, r + 1, ARROW_TRAP);
    }
}

void plain_room(const Room& rm) {
  // Each test runs only if those before it failed. The four block patterns take 59% of rooms
  // together, platforms and floors about 10% each, and the last 20% get rows of small structures
  // in block 1 rather than the room's own material.
  if (Random(5) == 0) fill_pattern(rm, true);
  else if (Random(5) == 0) fill_pattern(rm, false);
  else if (Random(5) == 0) side_blocks(rm, true);
  else if (Random(5) == 0) side_blocks(rm, false);
  else if (Random(4) == 0) platforms(rm);
  else if (Random(3) == 0) floors(rm);
  else
    for (int32_t r = rm.y; r <= rm.y + rm.h - 1; ++r)
      if (r % 5 == 0) init_RoomRow(rm.x, r, rm.w, 1, -1);
}

void torches(const Room& rm) {
  for (int32_t cx = rm.x; cx <= rm.x + rm.w; ++cx)
    for (int32_t r = rm.y; r <= rm.y + rm.h; ++r) {
      // The column shifts with the row: at r = 1462, where r % 5 is 2 and r % 4 is 2, torches go
      // to columns with cx % 8 == 2, such as 1058.
      if (cx % 8 != r % 4 || r % 5 != 2 || r >= 1499) continue;
      if (at(cx, r) != 0 || at(cx, r - 1) != 0) continue;
      put(cx, r, TORCH);
      if (Random(100) == 0) {
        const bool block = Random(3) == 0;
        add_portal(cx, r - 1, "random Portal", block, false);
      }
    }
}

bool empty(int32_t x, int32_t y) { return at(x, y) == 0; }

void furnish(const Room& rm, int32_t ntyp) {
  const int32_t L = playerdata.level;
  for (int32_t cx = rm.x; cx <= rm.x + rm.w; ++cx)
    for (int32_t r = rm.y; r <= rm.y + rm.h; ++r) {
      const int32_t below = at(cx, r - 1);
      // Furniture needs a solid block of 1 to 39 directly below, which rules out boards, traps,
      // torches and other furniture as a base.
      if (!empty(cx, r) || below < 1 || below > 39 || near_start(cx, r)) continue;
      // Higher levels shorten the odds: at level 40 this is 1 in 50 instead of 1 in 70, and the
      // next one 1 in 120 instead of 1 in 140. Rooms with a kind of their own get neither.
      if (ntyp < 0 && Random(70 - L / 2) == 0) {
        put(cx, r, 241);
      } else if (ntyp < 0 && Random(140 - L / 2) == 0 && empty(cx - 1, r) && empty(cx + 1, r)) {
        put(cx, r, 242);
      } else if (Random(32) == 0 && empty(cx, r + 1) && empty(cx, r + 2) && empty(cx, r + 3) &&
                 empty(cx, r + 4)) {
        // Takes five open cells in a column, this one and the four above.
        put(cx, r, 70 + Random(2));
      } else if (Random(40) == 0) {
        put(cx, r, 240);
      } else if (Random(50) == 0) {
        put(cx, r, FIRE_BASIN + Random(2));
      } else if (Random(42) == 0) {
        put(cx, r, 131 + Random(2));
      } else if (Random(42) == 0) {
        // Crates and barrels, sometimes stacked or side by side.
        put(cx, r, 129 + Random(2));
        // The cell above a stack reads 129 or 130 as its base, over the limit of 39, so nothing
        // more is furnished on top.
        if (Random(2) == 0) put(cx, r + 1, 129 + Random(2));
        if (Random(2) == 0) put(cx + 1, r, 129 + Random(2));
      } else if (Random(54) == 0) {
        put(cx, r, 113);
      } else if (Random(80) == 0) {
        put(cx, r, 248 + Random(2));
      } else if (Random(200) == 0 && ntyp != 0) {
        // Kept out of the start room, as is 127 below; that room has its own 127 at a fixed place.
        put(cx, r, 128);
      } else if (Random(280) == 0 && ntyp != 0) {
        put(cx, r, 127);
      }
    }
}

int32_t room_monsters(const Room& rm, int32_t ntyp) {
  // Residents and the kinds 10 to 13 were already added by their halls; this covers the creatures
  // of plain rooms.
  if (!((ntyp >= 0 && ntyp <= 9) || (ntyp >= 50 && ntyp <= 99))) return 0;
  // At level 20 this gives 2 to 11.
  const int32_t count = Random(playerdata.level / 2) + 2;
  // In the arcade layout just the start room fails this: its centre (1100, 1470) is level with the
  // start column and one row off.
  const bool far = std::abs(rm.mid - ARCADE_START_X) > 49 ||
                   std::abs(rm.y + rm.h / 2 - ARCADE_START_Y) > 9;
  if (!far) return 0;
  for (int32_t i = 0; i < count; ++i) {
    // Keeps three cells from the edges: in a room 50 wide the offsets run from 3 to 46.
    const int32_t mx = rm.x + 3 + Random(rm.w - 6);
    const int32_t my = rm.y + 3 + Random(rm.h - 6);
    add_monster(float(mx), float(my), static_cast<uint8_t>(ntyp), true, false);
  }
  return count;
}

// An arch of nwand over (cx, y).
void arch(int32_t cx, int32_t y, int32_t nwand) {
  // Two arches at adjacent columns merge into one with a top two cells wide and a base four wide.
  put(cx, y, nwand);
  put(cx - 1, y - 1, nwand);
  put(cx + 1, y - 1, nwand);
}

// Three arrow traps about an arch; each has its own chance, or all come together.
void trap_triple(int32_t cx, int32_t y) {
  // u brings all three at once. Random stands on the left of each test, so four numbers are drawn
  // whatever u is.
  const bool u = Random(16) == 0;
  if (Random(16) == 0 || u) put(cx, y + 1, ARROW_TRAP);
  if (Random(16) == 0 || u) put(cx - 2, y - 1, ARROW_TRAP);
  if (Random(16) == 0 || u) put(cx + 2, y - 1, ARROW_TRAP);
}

// Grows downwards from y; called at y - 2 it lengthens the foot of an arch by two cells.
void pillar(int32_t cx, int32_t y, int32_t nwand) {
  put(cx, y, nwand);
  put(cx, y - 1, nwand);
}

}  // namespace

void init_RoomRow(int32_t x, int32_t y, int32_t width, int32_t nwand, int32_t /*ntyp*/) {
  // Rolled once, so a row holds one kind of structure. Kinds 0 to 3 repeat every ten world
  // columns, while 4 and 5 are a single shelf placed by its distance from the room's left edge.
  const int32_t k = Random(6);
  const int32_t o = Random(3);
  bool t = Random(10) == 0;
  for (int32_t cx = x; cx <= x + width; ++cx) {
    const int32_t d = cx - x, s = cx % 10;
    if (k == 0 && (s == 5 || s == 6)) {
      arch(cx, y, nwand);
      if (Random(5) == 0 && s == 5) pillar(cx - 1, y - 2, nwand);
      if (Random(5) == 0 && s == 6 && y % 20 > 5) pillar(cx + 1, y - 2, nwand);
      trap_triple(cx, y);
    } else if (k == 1 && s >= 4 && s <= 7) {
      put(cx, y, nwand);
      if (Random(5) == 0 && s == 4 && y % 20 < 15) put(cx, y + 1, nwand), put(cx, y + 2, nwand);
      if (Random(5) == 0 && s == 7 && y % 20 < 15) put(cx, y + 1, nwand), put(cx, y + 2, nwand);
      const bool u = Random(16) == 0;
      if (Random(16) == 0 || u) put(cx, y + 1, ARROW_TRAP);
      if ((Random(16) == 0 || u) && (s == 5 || s == 6)) put(cx, y - 1, ARROW_TRAP);
    } else if (k == 2 && (s == 6 || s == 7) && d < width - 7) {
      arch(cx, y, nwand);
      if (Random(5) == 0 && s == 6) pillar(cx - 1, y - 2, nwand);
      if (Random(8) == 0 && s == 7 && y % 20 > 5) pillar(cx + 1, y - 2, nwand);
      trap_triple(cx, y);
    } else if (k == 3 && (s == 2 || s == 3) && d > 3) {
      arch(cx, y, nwand);
      trap_triple(cx, y);
    } else if (k == 4 && d > 7 && d < width - 7) {
      // A shelf with its ends bent down, and a run of traps under it that ends at random.
      put(cx, y, nwand);
      // In a room 50 wide the shelf covers offsets 8 to 42 and these are its two ends.
      if (d == 8 || d == width - 8) put(cx, y - 1, nwand);
      // While t holds, each column from offset 13 to width - 13 gets a trap, and each trap placed
      // has 1 chance in 5 of ending the run.
      if (Random(16) == 0 || (t && d > 12 && d < width - 12)) {
        put(cx, y + 1, ARROW_TRAP);
        if (Random(5) == 0) t = false;
      }
    } else if (k == 5 && d > 6 && d < width - 6) {
      put(cx, y, nwand);
      const bool u = Random(16) == 0;
      if (Random(16) == 0 || u) put(cx, y - 1, ARROW_TRAP);
      // Dresses the left end of the shelf; o = 2 leaves it bare.
      if (o == 0) {
        if (d == 7 || d == 9) put(cx, y + 1, 101);
        if (d == 8) put(cx, y + 1, 100);
        if (d == 12) put(cx, y + 1, FIRE_BASIN);
      } else if (o == 1) {
        if (d == 8 || d == 11) put(cx, y + 1, FIRE_BASIN);
        if (d == 9) put(cx, y + 1, Random(3) == 0 ? 127 : 90 + Random(5));
      }
    }
  }
}

void init_Room(int32_t x, int32_t y, int32_t width, int32_t height, int32_t ntyp) {
  const int32_t z = get_landscape(x);
  Room rm{x, y, width, height, x + width / 2, 0, 0, 0, 0};
  rm.m = Random(5);
  rm.o = Random(3);

  // A room passed a kind, such as the start room's 0, skips the loop. Each slot still free has 1
  // chance in 20, and the first hit ends the search. Kinds listed in two slots can appear twice in
  // a world.
  if (arcademode)
    for (size_t slot = 0; slot < resident_kinds.size() && ntyp < 0; ++slot)
      if (!arcade_resident_flags[slot] && Random(20) == 0) {
        ntyp = resident_kinds[slot];
        arcade_resident_flags[slot] = true;
      }

  if (Random(4) == 0 && ntyp < 0) ntyp = room_monster_kind(z);

  const Materials mat = room_materials(z, y);
  rm.b = mat.b;
  rm.c = mat.c;

  for (int32_t cx = x; cx <= x + width; ++cx)
    for (int32_t r = y; r <= y + height; ++r)
      if (in_grid(cx, r)) {
        // All three layers are cleared before building, because torches and furnish take any cell
        // that is not 0 as occupied.
        const int32_t i = cell_index(cx, r);
        levelmap[i] = levelback[i] = levelliquid[i] = 0;
      }

  // Monster kinds 1 to 9 and 50 upwards share plain_room with -1; their kind matters again in
  // room_monsters.
  if (ntyp >= 10 && ntyp <= 13) elemental_hall(rm, ntyp);
  else if (ntyp == 0 || (ntyp >= 30 && ntyp <= 49)) lived_in_room(rm, ntyp);
  else plain_room(rm);

  // Comes before the walls, so a torch on the bottom row or in the left column is built over.
  torches(rm);

  for (int32_t cx = x; cx <= x + width; ++cx) {
    put(cx, y, rm.b);
    put(cx, y + height, rm.b);
  }
  for (int32_t r = y; r <= y + height; ++r) {
    put(x, r, rm.b);
    // One column short of x + width, where the neighbour's left wall begins: rooms at 200 and 250
    // meet in a wall two cells thick, columns 249 and 250.
    put(x + width - 1, r, rm.c);
  }
  for (int32_t cx = x - 8; cx <= x + width + 8; ++cx)
    for (int32_t r = y - 8; r <= y + height + 8; ++r) {
      // Counted in world coordinates, so the background patterns of neighbouring rooms line up.
      if (cx % 16 == 0 && r % 16 == 0) put_back(cx, r, 69);
      else if (cx % 4 == 0 && r % 4 == 0) put_back(cx, r, 68);
    }

  // Needs the walls in place, since the bottom wall is the floor most of its furniture can stand
  // on.
  furnish(rm, ntyp);
  const int32_t monsters = room_monsters(rm, ntyp);
  probe::arcade_rooms.push_back({x, y, width, height, ntyp, monsters});
}

void init_levelArcade() {
  init_LevelEmpty();
  // Must come before the first room, or slots taken in an earlier world would stay closed.
  arcade_resident_flags.fill(false);
  play_music(MUSIC_SLOT, true);

  // Nine rows of rooms from the top; rows of three rooms a block alternate with rows of two.
  for (int32_t y = 1540; y >= 1380; y -= 20) {
    // Rooms span y to y + 20, so a room's top row is the bottom row of the one above. Building
    // downwards, each row of rooms clears and relays that shared row.
    const bool three = (y - 1380) % 40 == 0;
    for (int32_t i = 0; i < 8; ++i) {
      const int32_t bx = 200 * i + 200;
      if (three) {
        init_Room(bx, y, 50, 20, -1);
        // Matches once, at i = 4 in the row at 1460: the room from 1050 to 1150 that holds the
        // start point.
        init_Room(bx + 50, y, 100, 20, bx + 50 == 1050 && y == 1460 ? 0 : -1);
        init_Room(bx + 150, y, 50, 20, -1);
      } else {
        init_Room(bx, y, 100, 20, -1);
        init_Room(bx + 100, y, 100, 20, -1);
      }
    }
  }

  // Holes through the floors and doorways through the walls between rooms.
  auto clear = [](int32_t x0, int32_t x1, int32_t y0, int32_t y1) {
    for (int32_t cx = x0; cx <= x1; ++cx)
      for (int32_t r = y0; r <= y1; ++r) clear_front(cx, r);
  };
  for (int32_t cx = 240; cx <= 1760; ++cx)
    for (int32_t cy = 1362; cy <= 1540; ++cy) {
      const int32_t a = cx % 50, r = cy % 20;
      // Rooms begin at multiples of 50, so these are the columns at offsets 24 and 25 that
      // side_blocks leaves open; a hole here meets its shaft of boards.
      if (a == 24 && r == 0 && Random(2) == 0) clear(cx, cx + 1, cy - 1, cy + 2);
      if (a == 12 && r == 0 && Random(3) == 0) clear(cx, cx + 1, cy - 2, cy + 1);
      if (a == 38 && r == 0 && Random(3) == 0) clear(cx, cx + 1, cy - 2, cy + 1);
      // Always cut, so every side wall has a way through: at 250 it opens columns 248 to 253 and
      // rows y + 9 to y + 12, just above the floor a lived-in room has at y + 8.
      if (r == 9 && a < 2) clear(cx - 2, cx + 2, cy, cy + 3);
      if (r == 1 && a < 2 && Random(3) == 0) clear(cx - 2, cx + 2, cy, cy + 2);
    }

  view_x = float(ARCADE_START_X);
  view_y = float(ARCADE_START_Y);
}

void reset_arcade() {
  // The generation parameters live with the generator, which has no state of its own to reset.
  level_params = {};
  arcade_resident_flags = {};
  probe::arcade_rooms.clear();
}

}  // namespace vdx
