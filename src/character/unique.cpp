/*
 * Keeps the table of unique items, in which entry i answers to item id 4000 + i. init_unique_items
 * or read_uniqueitems fills it, and both then call write_unique_catalogue to copy the predefined
 * entries into itemdata, where item_def-style lookups expect them. create_unique_item adds a
 * record made from enchant_choice in the first free entry. The record functions convert entries to
 * and from fixed byte offsets.
 */
#include "character/unique.h"

#include <algorithm>

#include "character/crafting.h"
#include "character/item_tables.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "shell/errorlog.h"
#include "shell/random.h"

namespace vdx {

std::array<TUniqueItem, unique_item_count> uniqueitems{};

// This order is also the order of the bytes at offset 40 of a stored record and of the predefined
// bonuses, so moving an entry changes the meaning of stored data. k is clamped: -1 gives
// add_damage and 20 gives endurance_restore.
uint8_t& TUniqueItem::bonus(int k) {
  uint8_t* b[unique_bonus_count] = {&add_damage, &fire_damage, &magic_damage, &magic,
                                    &armour, &lighting, &mining, &climbing,
                                    &energy, &mana, &endurance, &running,
                                    &oxygen, &energy_restore, &mana_restore, &endurance_restore};
  return *b[std::clamp(k, 0, unique_bonus_count - 1)];
}

// The cast does no harm because the value is returned as a copy and nothing is written.
uint8_t TUniqueItem::bonus(int k) const { return const_cast<TUniqueItem*>(this)->bonus(k); }

// Gives null for an ordinary id. A free entry still gives a pointer, so callers that care must ask
// is_free.
TUniqueItem* unique_of(int32_t id) {
  return is_unique_id(id) ? &uniqueitems[static_cast<size_t>(id - 4000)] : nullptr;
}

int32_t base_item_id(int32_t id) {
  const TUniqueItem* u = unique_of(id);
  return u ? u->base_id : id;
}

// Reads names and own ids from the table, so it has to run after the table is filled.
void write_unique_catalogue() {
  for (int32_t i = 0; i < predefined_unique_count; ++i) {
    const UniqueDef& def = unique_defs[i];
    const TUniqueItem& u = uniqueitems[static_cast<size_t>(i)];
    TItemData& d = itemdata[static_cast<size_t>(4000 + i)];
    // The record's own (already translated) name when it is the predefined item.
    d.name = (u.own_id == 4000 + i && !u.name.empty()) ? u.name.str()
                                                        : ShortString<30>(translate(def.name)).str();
    d.weight = def.weight;
    d.armour = def.armour;
    d.price = def.price;
    d.req_power = def.req_power;
    d.req_fighting = def.req_fighting;
    d.req_magic = def.req_magic;
    d.req_intelligence = def.req_intelligence;
  }
  // 4002 is entry 2 of the predefined items.
  TItemData& excalibur = itemdata[4002];
  excalibur.desc1 = translate("The most powerful sword of all known swords");
  excalibur.desc2 = translate("This was made for a powerful king enchanted in avalon itself. ");
}

void init_unique_items() {
  // Empties the whole table, including records made by enchanting.
  uniqueitems.fill(TUniqueItem{});
  for (int32_t i = 0; i < predefined_unique_count; ++i) {
    const UniqueDef& def = unique_defs[i];
    TUniqueItem& u = uniqueitems[static_cast<size_t>(i)];
    u.name = translate(def.name);
    u.own_id = 4000 + i;
    u.base_id = def.base;
    for (int k = 0; k < unique_bonus_count; ++k) u.bonus(k) = def.bonus[k];
    u.holy = def.holy;
    u.cursed = def.cursed;
  }
  write_unique_catalogue();
}

// Returns the table index, not an item id: 5 stands for id 4005. On failure it returns -1 and
// changes nothing.
int32_t create_unique_item() {
  const int32_t base = enchant_choice;
  // Only a catalogue item can be enchanted; anything else would make a record of garbage.
  if (base < 1 || base >= 4000) return -1;
  int32_t i = 0;
  while (i < unique_item_count && !uniqueitems[static_cast<size_t>(i)].is_free()) ++i;
  if (i == unique_item_count) return -1;  // table full: nothing is made

  TUniqueItem u{};
  u.base_id = base;
  const int32_t magic = playerdata.magic;
  // A draw below 0 or less gives 0, so the bonus is at least 1 even with Magic 0 or 1.
  const int32_t half = std::clamp(magic / 2 - 1, 0, 254);
  // With Magic 20, half is 9 and full is 19, so the rolls give 1 to 9 and 1 to 19. The cap of 254
  // keeps 1 + Random(n) within a byte.
  const int32_t full = std::clamp(magic - 1, 0, 254);
  auto roll = [](int32_t n) { return static_cast<uint8_t>(1 + Random(n)); };
  // The tests are independent, so one base can earn two bonuses: 2510 gets armour and mining. A
  // base in none of the ranges, such as 1500, still becomes a record without a rolled bonus.
  if (base >= 2001 && base <= 2010) u.mining = roll(half);
  if (base >= 2011 && base <= 2020) u.endurance = roll(half);
  if (base >= 2021 && base <= 2030) u.endurance = roll(half);
  if (base >= 2031 && base <= 2049) u.add_damage = roll(full);
  if (base == 1200) u.mana = roll(full);
  if (base >= 2100 && base <= 2109) u.armour = roll(full);
  if (base >= 2500 && base <= 2599) u.armour = roll(full);
  if (base == 2510) u.mining = roll(full);
  if (base == 2511) u.magic = roll(full);
  if (base >= 2800 && base <= 2899) u.armour = roll(full);
  if (base >= 2600 && base <= 2699) u.armour = roll(full);
  if (base >= 2700 && base <= 2799) u.armour = roll(full);
  u.name = item_def(base).name.str();
  uniqueitems[static_cast<size_t>(i)] = u;
  return i;
}

// Reads bytes 0 to 59 without a length check; the caller must make sure they are there.
void read_uniqueitem(const uint8_t* p, TUniqueItem& u) {
  u.name.read(p);
  u.reserved31 = p[31];
  u.own_id = get_i32(p + 32);
  u.base_id = get_i32(p + 36);
  for (int k = 0; k < unique_bonus_count; ++k) u.bonus(k) = p[40 + k];
  u.holy = p[56];
  u.cursed = p[57];
  u.reserved58 = {p[58], p[59]};
  // A base id outside the catalogue (or itself unique) would send every lookup astray.
  if (u.base_id < 0 || u.base_id >= 4000) u.base_id = 0;
  // 0 is kept as it is; any other own id that is not a unique id becomes 0.
  if (u.own_id != 0 && !is_unique_id(u.own_id)) u.own_id = 0;
}

// The offsets must match read_uniqueitem. The reserved bytes go back as they were read.
void write_uniqueitem(uint8_t* p, const TUniqueItem& u) {
  u.name.write(p);
  p[31] = u.reserved31;
  put_i32(p + 32, u.own_id);
  put_i32(p + 36, u.base_id);
  for (int k = 0; k < unique_bonus_count; ++k) p[40 + k] = u.bonus(k);
  p[56] = u.holy;
  p[57] = u.cursed;
  p[58] = u.reserved58[0];
  p[59] = u.reserved58[1];
}

bool read_uniqueitems(std::span<const uint8_t> image) {
  // Checked before the first record is read, so an image that is too short leaves the table
  // unchanged.
  if (image.size() < uniqueitems_image_size) return false;
  for (size_t i = 0; i < uniqueitems.size(); ++i) {
    TUniqueItem& u = uniqueitems[i];
    read_uniqueitem(image.data() + unique_item_size * i, u);
    // An own id must fit its position: entry 3 accepts 4003, while 4007 there becomes 0.
    if (u.own_id != 0 && u.own_id != 4000 + static_cast<int32_t>(i)) u.own_id = 0;
  }
  write_unique_catalogue();
  return true;
}

bool write_uniqueitems(std::span<uint8_t> image) {
  if (image.size() < uniqueitems_image_size) return false;
  for (size_t i = 0; i < uniqueitems.size(); ++i)
    write_uniqueitem(image.data() + unique_item_size * i, uniqueitems[i]);
  return true;
}

// Leaves itemdata alone, unlike init_unique_items.
void reset_uniqueitems() { uniqueitems.fill(TUniqueItem{}); }

// A changed record size or count stops the build instead of shifting the records in the image.
static_assert(unique_item_size * unique_item_count == uniqueitems_image_size);
// The bonuses must end exactly where the holy byte begins.
static_assert(40 + unique_bonus_count == 56);

}  // namespace vdx
