#pragma once
// The item catalogue: one definition per item id, blocks and items sharing one number space.
#include <array>
#include <cstdint>

#include "shell/records.h"

namespace vdx {

constexpr int32_t item_id_count = 5000;     // ids 0..4999
constexpr int32_t unique_first_id = 4000;   // ids 4000..4999 are unique items

struct TItemData {
  ShortString<40> name;
  ShortString<150> desc1;
  ShortString<150> desc2;
  uint8_t damage = 0;   // melee damage with the item in hand
  uint8_t weight = 0;   // per piece
  uint8_t armour = 0;   // when worn
  int32_t price = 0;    // -1: cannot be sold
  uint8_t req_power = 0;
  uint8_t req_fighting = 0;
  uint8_t req_magic = 0;
  uint8_t req_intelligence = 0;
};

// Indexed by item id. Zero at start; filled by init_itemdata (ids up to 3100) and, for the
// predefined unique items, by init_unique_items.
extern std::array<TItemData, item_id_count> itemdata;

// Fills the catalogue with the translated names of the current language. Refills, never
// clears: entries it does not name keep what they hold.
void init_itemdata();

// The entry of an id, or an all-zero entry for an id outside 0..4999. Use this wherever the
// id comes from outside (files, other tables).
const TItemData& item_def(int32_t id);
inline bool valid_item_id(int32_t id) { return id >= 0 && id < item_id_count; }

// Clears the whole catalogue (tests).
void reset_itemdata();

}  // namespace vdx
