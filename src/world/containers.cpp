/*
 * Keeps the container and portal tables: it converts their records to and from the saved byte
 * layout, finds or creates records for cells, and fills new containers with loot. Container
 * searches start at record 1, so record 0 is not found through a cell. A container is found by
 * block value and position together, which is why the lookups read the block from the map first.
 * opened_container links opening a container to choosing its grid size, so open_container has to
 * run before set_containersize.
 */
#include "world/containers.h"

#include <cctype>
#include <cstdlib>

#include "actors/player.h"
#include "character/player.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/errorlog.h"
#include "shell/random.h"
#include "world/level.h"

namespace vdx {

std::array<TContainer, CONTAINER_COUNT> containers = {};
int32_t opened_container = -1;
int32_t container_cols = 0, container_rows = 0;
std::array<TPortal, PORTAL_COUNT> portals = {};
// Index of the record filled last, not a count: it is 0 both before and after the first portal is
// added.
int32_t known_portals = 0;
std::array<int32_t, 2> portal_target = {0, 0};
bool portal_beam = false;
int32_t new_portal_x = 0, new_portal_y = 0;

void read_container(const uint8_t* p, TContainer& c) {
  c.kind = get_i32(p);
  c.spare = get_i32(p + 4);
  c.x = get_i32(p + 8);
  c.y = get_i32(p + 12);
  // The 16 bytes before the slots are the four integers above. The stride of 8 is written out here
  // and in write_container; the assertion below ties it to item_slot_size, as 16 + 49 * 8 = 408.
  for (size_t i = 0; i < c.slots.size(); ++i) read_itemslot(p + 16 + 8 * i, c.slots[i]);
}

void write_container(uint8_t* p, const TContainer& c) {
  put_i32(p, c.kind);
  put_i32(p + 4, c.spare);
  put_i32(p + 8, c.x);
  put_i32(p + 12, c.y);
  for (size_t i = 0; i < c.slots.size(); ++i) write_itemslot(p + 16 + 8 * i, c.slots[i]);
}
static_assert(16 + 49 * item_slot_size == container_size);

void read_portal(const uint8_t* p, TPortal& r) {
  r.name.read(p);
  r.x = get_i32(p + 24);
  r.y = get_i32(p + 28);
  r.known = get_u8(p + 32);
}

void write_portal(uint8_t* p, const TPortal& r) {
  // Clearing the whole record first gives bytes no field writes, such as 33 to 35, a fixed value
  // in the saved image.
  for (size_t i = 0; i < portal_size; ++i) p[i] = 0;
  r.name.write(p);
  put_i32(p + 24, r.x);
  put_i32(p + 28, r.y);
  put_u8(p + 32, r.known ? 1 : 0);
}

// The fixed span extent makes the compiler check the buffer size, here 300 * 408 = 122400 bytes.
void write_containers(std::span<uint8_t, containers_image_size> out) {
  for (size_t i = 0; i < containers.size(); ++i) write_container(out.data() + i * container_size, containers[i]);
}
void read_containers(std::span<const uint8_t, containers_image_size> in) {
  for (size_t i = 0; i < containers.size(); ++i) read_container(in.data() + i * container_size, containers[i]);
}
void write_portals(std::span<uint8_t, portals_image_size> out) {
  for (size_t i = 0; i < portals.size(); ++i) write_portal(out.data() + i * portal_size, portals[i]);
}
void read_portals(std::span<const uint8_t, portals_image_size> in) {
  for (size_t i = 0; i < portals.size(); ++i) read_portal(in.data() + i * portal_size, portals[i]);
}

namespace {

// One slot of new loot; the draws in their fixed order.
void loot_slot(TItemSlot& s, bool& potion_given) {
  const int32_t level = playerdata.level;
  // The random draw comes last, so it is made only when the player lacks energy and this container
  // has not yet had its early potion. A changed order would shift the draws that follow.
  if (player && static_cast<float>(playerdata.energy) > player->nenergy && !potion_given &&
      Random(3) == 0) {
    s.id = 1014;
    s.count = 1 + Random(2);
    potion_given = true;
    return;
  }
  switch (Random(16)) {
    case 0: s.id = 1005 + Random(5); s.count = 5 + Random(5); break;
    // The range grows with the level: at level 5 this adds Random(150) to 50, and the default case
    // adds Random(150) to 10.
    case 1: s.id = 1001; s.count = 50 + Random(20 * level + 50); break;
    case 2: s.id = 1014 + Random(3); s.count = 1; break;
    case 3: s.id = 1010 + Random(4); s.count = 2 + Random(2); break;
    case 4: s.id = 20 + Random(2); s.count = 10 + Random(5); break;
    case 5: s.id = 40 + Random(2); s.count = 10 + Random(5); break;
    case 6: s.id = 170 + Random(8); s.count = 1 + Random(3); break;
    case 7: s.id = 200; s.count = 2 + Random(4); break;
    case 8: s.id = 1003; s.count = 1 + Random(3); break;
    case 9: s.id = Random(2) == 0 ? 1021 : 1027; s.count = 1 + Random(2); break;
    case 10: s.id = 1004; s.count = 6 + Random(6); break;
    case 11: case 12: s.id = 1100 + Random(7); s.count = 1 + Random(2); break;
    case 13: s.id = 1028 + Random(2); s.count = 1 + Random(2); break;
    default: s.id = 1002; s.count = 10 + Random(10 * level + 100); break;
  }
  // The rare tiers overwrite the item chosen above, so its draws are made in any case. Each later
  // tier is tried only if the one before it failed, and a rare item has count 1.
  if (Random(24) == 0) {
    switch (Random(7)) {
      case 0: s.id = 2001 + Random(2); break;
      case 1: s.id = 2011; break;
      case 2: s.id = 2021; break;
      case 3: s.id = 2100 + Random(5); break;
      case 4: s.id = 2700 + Random(5); break;
      case 5: s.id = 2800 + Random(5); break;
      default: s.id = 3011; break;
    }
    s.count = 1;
  } else if (Random(36) == 0) {
    switch (Random(3)) {
      case 0: s.id = 4013 + Random(6); break;
      case 1: s.id = 4051 + Random(18); break;
      default: s.id = 178 + Random(4); break;
    }
    s.count = 1;
  } else if (Random(60) == 0) {
    switch (Random(3)) {
      case 0: s.id = 1022 + Random(4); break;
      case 1: s.id = 4000 + Random(95); break;
      default: s.id = 3001 + Random(11); break;
    }
    s.count = 1;
  }
}

void fill_loot(TContainer& c) {
  int32_t n = 1;
  if (Random(3) == 0) n = 2;
  else if (Random(8) == 0) n = 2 + Random(2);
  int32_t m = 1 + Random(2);
  if (Random(4) == 0) m = 1 + Random(3);
  bool potion_given = false;
  // Rows 0 and 1 get m + 1 columns, row 2 gets m. With n = 3 and m = 2 the entries are 0, 7, 14,
  // then 1, 8, 15, then 2, 9. At most 4 columns and 3 rows are used, which fits the smallest grid
  // of 4 x 4.
  for (int32_t r = 0; r < n; ++r)
    for (int32_t col = 0; col <= m - r / 2; ++col)
      loot_slot(c.slots[static_cast<size_t>(7 * col + r)], potion_given);
}

// A call with y = 50 matches a record stored at row 50 or 51, so the cell below the stored one
// finds it too.
bool matches(const TContainer& c, int32_t kind, int32_t x, int32_t y) {
  return c.kind == kind && c.x == x && (c.y == y || c.y == y + 1);
}

// Equal lengths are checked first, so one index serves both strings. The casts matter because
// tolower is undefined for negative char values other than EOF.
bool same_nocase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

int32_t add_container(int32_t x, int32_t y, int32_t kind, bool bolEmpty) {
  for (int32_t i = 1; i < CONTAINER_COUNT; ++i) {
    TContainer& c = containers[static_cast<size_t>(i)];
    if (c.kind != 0) continue;
    // A reused record starts empty: old slots would show up in the new chest.
    c = TContainer{};
    c.kind = kind;
    c.x = x;
    c.y = y;
    if (!bolEmpty) fill_loot(c);
    return i;
  }
  msg_line1 = translate("There is no room for another container in this world");
  return -1;
}

void open_container(int32_t x, int32_t y) {
  const int32_t kind = map_at(x, y);
  for (int32_t i = 1; i < CONTAINER_COUNT; ++i)
    if (matches(containers[static_cast<size_t>(i)], kind, x, y)) {
      opened_container = i;
      return;
    }
  // When the table is full this stores -1, so no container is open.
  opened_container = add_container(x, y, kind, false);
}

// The opened container's kind is tested before npc_talk, so these kinds keep their own size during
// a talk. The largest grid, 6 x 6, stays within the 7 entries per column of the slot array.
void set_containersize() {
  int32_t kind = 0;
  if (opened_container >= 0 && opened_container < CONTAINER_COUNT)
    kind = containers[static_cast<size_t>(opened_container)].kind;
  if (kind == 112 || kind == 128) {
    container_cols = 4, container_rows = 4;
  } else if (kind == 106) {
    container_cols = 4, container_rows = 6;
  } else if (npc_talk) {
    container_cols = 6, container_rows = 6;
  } else {
    container_cols = 6, container_rows = 4;
  }
}

// Only counts decide, not ids. A cell without a record counts as empty.
bool is_containerempty(int32_t x, int32_t y) {
  const int32_t kind = map_at(x, y);
  for (int32_t i = 1; i < CONTAINER_COUNT; ++i) {
    const TContainer& c = containers[static_cast<size_t>(i)];
    if (!matches(c, kind, x, y)) continue;
    for (const TItemSlot& s : c.slots)
      if (s.count > 0) return false;
  }
  return true;
}

// Call this while the block is still at (x, y) in the map, because the kind is read from there. A
// record at row 51 matched through y = 50 moves to row 50.
void drop_container(int32_t x, int32_t y) {
  const int32_t kind = map_at(x, y);
  for (int32_t i = 1; i < CONTAINER_COUNT; ++i) {
    TContainer& c = containers[static_cast<size_t>(i)];
    if (matches(c, kind, x, y)) c.y -= 1;
  }
}

void clear_containers() {
  // Kind 0 alone frees a record; its position and slots stay until add_container resets it.
  for (auto& c : containers) c.kind = 0;
}

void clear_portals() {
  known_portals = 0;
  for (auto& p : portals) {
    p.name.set("");
    p.known = 0;
  }
}

void add_portal(int32_t x, int32_t y, const std::string& sName, bool bolSetBlock, bool bolKnown) {
  for (int32_t i = 0; i < PORTAL_COUNT; ++i) {
    TPortal& p = portals[static_cast<size_t>(i)];
    if (!p.name.empty()) {
      // An unnamed request cannot match here, since only non-empty names reach this test. Case
      // counts, unlike in find_portal.
      if (p.name.str() == sName) break;
      continue;
    }
    p.x = x;
    p.y = y;
    p.known = bolKnown ? 1 : 0;
    // The number is the record index plus one, so record 0 becomes "Portal 1".
    std::string name = sName.empty() ? "Portal " + std::to_string(i + 1) : sName;
    // The name field holds at most 20 characters.
    if (name.size() > 20) name.resize(20);
    p.name.set(name);
    known_portals = i;
    break;
  }
  if (bolSetBlock && in_grid(x, y)) levelmap[cell_index(x, y)] = bolKnown ? 118 : 119;
}

// An empty or unknown name leaves portal_target as it was.
void find_portal(const std::string& sName) {
  if (sName.empty()) return;
  for (const TPortal& p : portals)
    if (!p.name.empty() && same_nocase(p.name.str(), sName)) {
      portal_target = {p.x, p.y};
      return;
    }
}

// The strict bounds give a square of 9 x 9 cells around (x, y). The loop does not stop at a hit,
// so one call can mark several portals.
void discover_portals(int32_t x, int32_t y) {
  for (TPortal& p : portals)
    if (std::abs(p.x - x) < 5 && std::abs(p.y - y) < 5) p.known = 1;
}

void discover_portal(const std::string& sName) {
  if (sName.empty()) return;
  for (TPortal& p : portals)
    if (!p.name.empty() && same_nocase(p.name.str(), sName)) {
      p.known = 1;
      return;
    }
}

// Goes further than the two clear functions: positions, slots, the travel target and the pending
// beam are wiped as well. The grid size stays 0 until set_containersize runs.
void reset_containers() {
  containers = {};
  portals = {};
  known_portals = 0;
  portal_target = {0, 0};
  portal_beam = false;
  new_portal_x = new_portal_y = 0;
  opened_container = -1;
  container_cols = container_rows = 0;
}

}  // namespace vdx
