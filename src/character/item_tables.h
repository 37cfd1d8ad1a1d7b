#pragma once
// The fixed item lists that init_itemdata and init_unique_items copy into the tables. The
// data itself is generated into item_tables_gen.cpp (see tools/extract/).
#include <cstddef>
#include <cstdint>

#include "character/unique.h"

namespace vdx {

// One catalogued item: English name and the values that replace the defaults.
struct CatalogueItem {
  int32_t id;
  const char* name;
  uint8_t damage, weight, armour;
  int32_t price;
  uint8_t req_power;
};

// The two description lines of an item and whether each goes through translate.
struct ItemLines {
  int32_t id;
  const char* line1;
  bool translate1;
  const char* line2;
  bool translate2;
};

constexpr int32_t predefined_unique_count = 95;

// One predefined unique item: its record values and its catalogue entry 4000 + i.
struct UniqueDef {
  const char* name;
  int32_t base;
  uint8_t bonus[unique_bonus_count];  // in record order (TUniqueItem::bonus)
  uint8_t holy, cursed;
  uint8_t weight, armour;
  int32_t price;
  uint8_t req_power, req_fighting, req_magic, req_intelligence;
};

extern const CatalogueItem catalogue_items[];
extern const size_t catalogue_item_count;
extern const ItemLines item_lines[];
extern const size_t item_lines_count;
extern const UniqueDef unique_defs[predefined_unique_count];

}  // namespace vdx
