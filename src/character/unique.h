#pragma once
// Unique items: named pieces made from a catalogue item with bonus bytes. Item id 4000 + i
// is record i.
#include <array>
#include <cstdint>
#include <span>

#include "shell/records.h"

namespace vdx {

// Bonus bytes in record order: additional damage, fire damage, magic damage, magic, armour,
// lighting, mining, climbing, energy, mana, endurance, running, oxygen, energy restore,
// mana restore, endurance restore.
constexpr int unique_bonus_count = 16;

struct TUniqueItem {
  ShortString<30> name;
  uint8_t reserved31 = 0;
  int32_t own_id = 0;   // 4000 + i when predefined, 0 when enchanted
  int32_t base_id = 0;  // the catalogue item it is made from
  uint8_t add_damage = 0;
  uint8_t fire_damage = 0;
  uint8_t magic_damage = 0;
  uint8_t magic = 0;
  uint8_t armour = 0;
  uint8_t lighting = 0;
  uint8_t mining = 0;
  uint8_t climbing = 0;
  uint8_t energy = 0;
  uint8_t mana = 0;
  uint8_t endurance = 0;
  uint8_t running = 0;
  uint8_t oxygen = 0;
  uint8_t energy_restore = 0;
  uint8_t mana_restore = 0;
  uint8_t endurance_restore = 0;
  uint8_t holy = 0;    // body armour drawn with the holy texture
  uint8_t cursed = 0;  // ... with the cursed texture when not holy
  std::array<uint8_t, 2> reserved58{};

  bool is_free() const { return own_id == 0 && base_id == 0; }
  // Bonus k in record order (0 additional damage .. 15 endurance restore).
  uint8_t& bonus(int k);
  uint8_t bonus(int k) const;
};
constexpr size_t unique_item_size = 60;
constexpr int32_t unique_item_count = 1000;
constexpr size_t uniqueitems_image_size = 60000;

extern std::array<TUniqueItem, unique_item_count> uniqueitems;

inline bool is_unique_id(int32_t id) { return id >= 4000 && id < 4000 + unique_item_count; }
// The record of a unique id, nullptr for any other id.
TUniqueItem* unique_of(int32_t id);
// The catalogue item an id stands for: the base item of a unique id, else the id itself.
int32_t base_item_id(int32_t id);

// Clears the table and creates the predefined items with their catalogue entries.
void init_unique_items();
// Writes the catalogue entries 4000..4094 of the predefined items (name, weight, armour,
// price, requirements, Excalibur's lines). Run after a character's table is loaded too, so
// the predefined items keep their values after a restart.
void write_unique_catalogue();
// Makes an enchanted item from `enchant_choice` and the character's Magic. Returns the record
// index, or -1 when the table is full or the choice is no catalogue item (nothing is made).
int32_t create_unique_item();

// Record images. Reading keeps a base id only in 0..3999 (else the record reads as free) and
// an own id only as 0 or 4000 + its index.
void read_uniqueitem(const uint8_t* p, TUniqueItem& u);
void write_uniqueitem(uint8_t* p, const TUniqueItem& u);
// The ".mag" image, 60000 bytes; false (nothing changed) when the image is shorter. Reading
// also rewrites the predefined items' catalogue entries.
bool read_uniqueitems(std::span<const uint8_t> image);
bool write_uniqueitems(std::span<uint8_t> image);

void reset_uniqueitems();

}  // namespace vdx
