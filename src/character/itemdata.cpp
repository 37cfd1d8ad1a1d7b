/*
 * Holds the table of item definitions and fills ids 0 to 3100 in layers: flat defaults, then
 * values for whole id ranges, then tool damage, then the catalogue entries with their texts. A
 * later layer overwrites an earlier one, so the order of the steps decides the result. Texts are
 * translated while filling, so a change of language needs another init_itemdata call.
 */
#include "character/itemdata.h"

#include "character/item_tables.h"
#include "shell/errorlog.h"

namespace vdx {

std::array<TItemData, item_id_count> itemdata{};

// An id out of range, such as -1 or 5000, gets a reference to one shared empty entry, so callers
// need no null test.
const TItemData& item_def(int32_t id) {
  static const TItemData none{};
  return valid_item_id(id) ? itemdata[static_cast<size_t>(id)] : none;
}

void reset_itemdata() { itemdata.fill(TItemData{}); }

void init_itemdata() {
  // Defaults first; the catalogued items overwrite them below.
  for (int32_t id = 0; id <= 3100; ++id) {
    TItemData& d = itemdata[static_cast<size_t>(id)];
    d.damage = 1;
    d.weight = 1;
    d.price = 10;
  }
  for (int32_t id = 170; id <= 189; ++id) itemdata[static_cast<size_t>(id)].price = 20;
  for (int32_t id = 2000; id <= 3100; ++id) itemdata[static_cast<size_t>(id)].weight = 2;

  // These values last only for ids the catalogue does not list, because the catalogue pass below
  // writes damage as well.
  static const struct { int32_t id; uint8_t damage; } tool_damage[] = {
      {2001, 2}, {2002, 3}, {2011, 2}, {2012, 3}, {2021, 2}, {2022, 3},
      {2031, 4}, {2032, 5}, {2033, 6}, {2034, 7}, {2035, 8}};
  for (const auto& t : tool_damage) itemdata[static_cast<size_t>(t.id)].damage = t.damage;
  for (int32_t id : {2002, 2012, 2022}) itemdata[static_cast<size_t>(id)].weight = 2;

  // Lines by id for the catalogue pass; ids are small, so a flat index is enough.
  static const std::array<const ItemLines*, 3101> lines_of = [] {
    // Built on the first call and kept. It points at the untranslated lines, so later calls in
    // another language can reuse it. If an id occurs twice, the last one counts.
    std::array<const ItemLines*, 3101> a{};
    for (size_t k = 0; k < item_lines_count; ++k) {
      const ItemLines& l = item_lines[k];
      if (l.id >= 0 && l.id <= 3100) a[static_cast<size_t>(l.id)] = &l;
    }
    return a;
  }();

  for (size_t k = 0; k < catalogue_item_count; ++k) {
    const CatalogueItem& c = catalogue_items[k];
    // The index of lines ends at 3100, so a higher id would read past it.
    if (c.id < 0 || c.id > 3100) continue;
    TItemData& d = itemdata[static_cast<size_t>(c.id)];
    d.name = translate(c.name);
    const ItemLines* l = lines_of[static_cast<size_t>(c.id)];
    if (l) {
      d.desc1 = l->translate1 ? translate(l->line1) : std::string(l->line1);
      d.desc2 = l->translate2 ? translate(l->line2) : std::string(l->line2);
    } else {
      // The table is not cleared before a refill, so an item without lines has its texts emptied
      // here.
      d.desc1 = "";
      d.desc2 = "";
    }
    d.damage = c.damage;
    d.weight = c.weight;
    d.armour = c.armour;
    d.price = c.price;
    d.req_power = c.req_power;
  }
}

}  // namespace vdx
