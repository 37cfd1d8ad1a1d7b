/*
 * Keeps the player's item stacks and moves them between the inventory, the cursor, the equipment,
 * the open container and the world. Adding first tops up a stack of the same id, then takes an
 * empty slot, and on request drops what found no room beside the player. The boolean results tell
 * a caller whether it may give up its own stack, so a stack must be cleared only after a true. An
 * entry with a count below 1 is empty even if it still carries an id, and the searches here rely
 * on that.
 */
#include "character/inventory.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/items.h"
#include "actors/player.h"
#include "character/itemdata.h"
#include "character/itemuse.h"
#include "character/player.h"
#include "shell/errorlog.h"
#include "shell/random.h"
#include "shell/records.h"
#include "world/containers.h"
#include "world/level.h"

namespace vdx {

int32_t selected_slot = 0, use_slot = -1;
float slot_delay = 0;

// The inventory searches stop at inventory_slots, while the image functions and the reset cover
// the whole array.
std::array<TItemSlot, 101> itemslots{};
TItemSlot cursor_item{};

namespace {

// Holds a sum at the limit instead of letting it wrap: 2147483000 + 1000 becomes 2147483647.
int32_t clamp_i32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Drops pieces that found no room beside the player, on the first free place of its row.
bool drop_beside_player(int32_t typ, int32_t anz) {
  // With no player or with spawning off nothing is dropped, and the false lets the caller keep its
  // stack.
  if (!player || no_spawn) return false;
  const float x = player->x, y = player->y;
  const int32_t px = round_even32(x), py = round_even32(y);
  auto free_cell = [&](int32_t cx) { return map_at(cx, py) == 0; };
  // Two free cells in a row put the item 2 away, right before left; a single free cell puts it 1
  // away. With both sides blocked it goes to y + 1 without a test of that cell.
  if (free_cell(px + 1) && free_cell(px + 2))
    add_item(x + 2, y, typ, anz, TRicht::rechts);
  else if (free_cell(px - 1) && free_cell(px - 2))
    add_item(x - 2, y, typ, anz, TRicht::links);
  else if (free_cell(px + 1))
    add_item(x + 1, y, typ, anz, TRicht::rechts);
  else if (free_cell(px - 1))
    add_item(x - 1, y, typ, anz, TRicht::links);
  else
    add_item(x, y + 1, typ, anz, TRicht::oben);
  return true;
}

}  // namespace

// Gives variants one common id so that they share a stack: adding id 3 stores id 1. The counting
// and removing functions compare the id exactly as given, without this mapping.
int32_t merge_item_variant(int32_t id) {
  if (id >= 2 && id <= 4) return 1;
  if (id == 16) return 15;
  if (id == 210) return 104;
  return id;
}

// Counts the inventory and the cursor, not the equipment. The sum is 64-bit, so several large
// stacks cannot overflow before the clamp.
int32_t item_total(int32_t id) {
  try {
    int64_t sum = 0;
    for (int32_t k = 0; k < inventory_slots; ++k) {
      const TItemSlot& s = itemslots[static_cast<size_t>(k)];
      if (s.id == id && s.count > 0) sum += s.count;
    }
    if (cursor_item.id == id && cursor_item.count > 0) sum += cursor_item.count;
    return clamp_i32(sum);
  } catch (...) {
    return 0;
  }
}

// Returns inventory_slots when the id is not found, so a caller must compare against that before
// using the result as an index.
int32_t find_item_slot(int32_t id) {
  try {
    for (int32_t k = 0; k < inventory_slots; ++k) {
      const TItemSlot& s = itemslots[static_cast<size_t>(k)];
      if (s.id == id && s.count > 0) return k;
    }
    return inventory_slots;
  } catch (...) {
    return 0;
  }
}

// Returns how many pieces were really taken, which may be fewer than asked: with 1 worn, 3 in the
// inventory and none on the cursor, a request for 5 returns 4.
int32_t remove_items(int32_t id, int32_t amount) {
  if (amount < 1 || id < 1) return 0;
  int32_t left = amount;
  // Each source gives what it holds, up to what is still missing, so nothing is lost.
  auto take = [&](TItemSlot& s, bool clear_when_empty) {
    if (left <= 0 || s.id != id) return;
    if (s.count <= 0) {
      if (clear_when_empty) s = TItemSlot{};
      return;
    }
    const int32_t n = std::min(s.count, left);
    s.count -= n;
    left -= n;
    if (s.count == 0 && clear_when_empty) s = TItemSlot{};
  };
  for (auto& s : playerdata.equipment) take(s, true);
  // Emptied inventory entries keep their id with count 0, unlike equipment and cursor, which are
  // reset completely.
  for (int32_t k = 0; k < inventory_slots; ++k) take(itemslots[static_cast<size_t>(k)], false);
  take(cursor_item, true);
  return amount - left;
}

bool add_itemslot(int32_t typ, int32_t anz, bool allowcursor, bool alwaysFound) {
  try {
    // These ids are used at once and never occupy a slot.
    if (typ >= 1000 && typ <= 1002) {
      use_item(typ, anz);
      return true;
    }
    if (typ < 1 || anz < 1 || typ >= item_id_count) {
      // Nothing is stored from such a call: a stack of nothing would only hide the slot.
      log_error("0 in Add item slot.");
      return false;
    }
    typ = merge_item_variant(typ);

    if (allowcursor && cursor_item.id == typ && cursor_item.count > 0) {
      cursor_item.count = clamp_i32(int64_t{cursor_item.count} + anz);
      return true;
    }
    // A complete pass for a matching stack comes before the search for an empty slot. With slot 0
    // empty and 3 pieces in slot 5, adding 2 makes 5 in slot 5. The amount is never split, and a
    // sum that reaches stack_limit moves on to another entry.
    for (int32_t k = 0; k < inventory_slots; ++k) {
      TItemSlot& s = itemslots[static_cast<size_t>(k)];
      if (s.id == typ && int64_t{s.count} + anz < stack_limit) {
        // An emptied entry that still carries the id starts from nothing.
        s.count = std::max(s.count, 0) + anz;
        return true;
      }
    }
    for (int32_t k = 0; k < inventory_slots; ++k) {
      TItemSlot& s = itemslots[static_cast<size_t>(k)];
      if (s.count < 1) {
        s = TItemSlot{typ, anz};
        // The selected slot was empty until now; dropping the selection keeps the new item from
        // becoming selected by itself.
        if (k == selected_slot) selected_slot = -1;
        return true;
      }
    }
    // No room: the whole amount goes into the world, so the caller may give up its stack.
    if (alwaysFound) return drop_beside_player(typ, anz);
    return false;
  } catch (...) {
    log_error("Error in Add item slot.");
    return false;
  }
}

bool add_containerslot(int32_t typ, int32_t anz) {
  try {
    if (typ < 1 || anz < 1 || typ >= item_id_count) {
      log_error("0 in Add container slot.");
      return false;
    }
    if (opened_container < 0 || opened_container >= static_cast<int32_t>(containers.size()))
      return false;
    typ = merge_item_variant(typ);
    // The grid of the open container's own kind, not whatever a screen set last.
    set_containersize();
    auto& grid = containers[static_cast<size_t>(opened_container)].slots;
    // The grid is stored by column with a stride of 7, so column 2, row 3 is entry 17. Without the
    // clamp a row of 7 or more would run into the next column.
    const int32_t cols = std::clamp(container_cols, 0, 7), rows = std::clamp(container_rows, 0, 7);
    for (int32_t c = 0; c < cols; ++c)
      for (int32_t r = 0; r < rows; ++r) {
        TItemSlot& s = grid[static_cast<size_t>(7 * c + r)];
        if (s.id == typ && int64_t{s.count} + anz < stack_limit) {
          s.count = std::max(s.count, 0) + anz;
          return true;
        }
      }
    for (int32_t c = 0; c < cols; ++c)
      for (int32_t r = 0; r < rows; ++r) {
        TItemSlot& s = grid[static_cast<size_t>(7 * c + r)];
        if (s.count < 1) {
          s = TItemSlot{typ, anz};
          return true;
        }
      }
    return false;
  } catch (...) {
    log_error("Error in Add container slot.");
    return false;
  }
}

void take_containeritems() {
  if (opened_container < 0 || opened_container >= static_cast<int32_t>(containers.size())) return;
  auto& grid = containers[static_cast<size_t>(opened_container)].slots;
  const int32_t cols = std::clamp(container_cols, 0, 7), rows = std::clamp(container_rows, 0, 7);
  for (int32_t c = 0; c < cols; ++c)
    for (int32_t r = 0; r < rows; ++r) {
      TItemSlot& s = grid[static_cast<size_t>(7 * c + r)];
      // Emptied only after a successful add, so a stack that could not be placed stays in the
      // container.
      if (s.count > 0 && add_itemslot(s.id, s.count, true, true)) s.count = 0;
    }
}

void return_cursoritem() {
  // allowcursor must be false here: otherwise the stack would match itself, 5 pieces would become
  // 10 on the cursor, and the reset would then delete them all.
  if (cursor_item.count > 0 && add_itemslot(cursor_item.id, cursor_item.count, false, true))
    cursor_item = TItemSlot{};
}

// An invalid id empties the slot completely, while a negative count becomes 0 and keeps the id.
TItemSlot sane_slot(TItemSlot s) {
  if (!valid_item_id(s.id)) return TItemSlot{};
  if (s.count < 0) s.count = 0;
  return s;
}

void read_itemslot(const uint8_t* p, TItemSlot& s) {
  s = sane_slot(TItemSlot{get_i32(p), get_i32(p + 4)});
}

void write_itemslot(uint8_t* p, const TItemSlot& s) {
  put_i32(p, s.id);
  put_i32(p + 4, s.count);
}

bool read_itemslots(std::span<const uint8_t> image) {
  // The size is checked before the first entry is read, so a short image leaves the inventory
  // unchanged. Each entry takes 8 bytes, id then count; entry 3 starts at byte 24.
  if (image.size() < itemslots_image_size) return false;
  for (size_t k = 0; k < itemslots.size(); ++k) read_itemslot(image.data() + 8 * k, itemslots[k]);
  return true;
}

bool write_itemslots(std::span<uint8_t> image) {
  if (image.size() < itemslots_image_size) return false;
  for (size_t k = 0; k < itemslots.size(); ++k) write_itemslot(image.data() + 8 * k, itemslots[k]);
  return true;
}

void reset_inventory() {
  selected_slot = 0;
  use_slot = -1;
  slot_delay = 0;
  itemslots.fill(TItemSlot{});
  cursor_item = TItemSlot{};
}

static_assert(item_slot_size * 101 == itemslots_image_size);

}  // namespace vdx
