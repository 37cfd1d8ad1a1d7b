/*
 * Turns an item id into the texts shown for it. get_iteminfo looks up the item's own record and
 * its base's, fills tooltip_lines (0 title, 1 values, 2 bonuses, 3 requirements) and sets
 * item_usable. For equipment and unique items it then calls get_comparetext, which fills
 * mouse_texts from the matching equipment slot. The description pair is kept between calls and
 * read again only when the id differs from tooltip_item. Both functions log an exception and keep
 * whatever was written before it.
 */
#include "character/tooltips.h"

#include <array>
#include <string_view>

#include "character/item_screens.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "character/stats.h"
#include "character/unique.h"
#include "shell/overlays.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "shell/random.h"
#include "shell/startup.h"

namespace vdx {

std::string tooltip_title, tooltip_text;
int32_t tooltip_item = 0;

// Setting tooltip_item back to 0 makes the next described item read its description again, even if
// it is the same one as before.
void reset_tooltips() {
  tooltip_title.clear();
  tooltip_text.clear();
  tooltip_item = 0;
}

namespace {

const std::string& label(int32_t i) { return screentexts[size_t(i)]; }


// An empty string counts as blank too, since the search then finds nothing.
bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Any id outside the catalogue describes nothing; a unique id whose record is free stands for
// no item either.
bool describable(int32_t id) {
  if (!valid_item_id(id)) return false;
  // The subtraction is a valid index only because is_unique_id was tested first.
  if (is_unique_id(id)) return !uniqueitems[size_t(id - unique_first_id)].is_free();
  return true;
}

// The equipment slot that compares with an item of base id b, -1 for none.
int32_t compare_slot(int32_t b) {
  // The ranges are those of base ids, so a unique item has to go through base_item_id first; its
  // own id would match none of them.
  if (in_range(b, 2001, 2010)) return eq_pickaxe;
  if (in_range(b, 2011, 2020)) return eq_axe;
  if (in_range(b, 2021, 2030)) return eq_hammer;
  if (in_range(b, 2031, 2099)) return eq_weapon;
  if (in_range(b, 2100, 2199)) return eq_shield;
  if (in_range(b, 2500, 2599)) return eq_armor;
  if (in_range(b, 2600, 2699)) return eq_helmet;
  if (in_range(b, 2700, 2799)) return eq_boots;
  if (in_range(b, 2800, 2899)) return eq_trousers;
  return -1;
}

// The equipped value comes first in the text, then the hovered item's.
std::string compare_line(std::string_view what, int64_t equipped, int64_t mine) {
  return std::string(what) + " " + label_equipped + " " + std::to_string(equipped) + " " +
         label_this + " " + std::to_string(mine);
}

// Takes the hovered item's value first, the reverse of compare_line; swapped arguments would swap
// the colours.
uint32_t better_worse(int64_t mine, int64_t equipped) {
  if (mine > equipped) return color_better;
  if (mine < equipped) return color_worse;
  return color_compare_neutral;
}

// The tier of an equipped tool: its base item minus the range base; an empty slot is tier 0.
int32_t tool_tier(int32_t equipped, int32_t range_base) {
  if (equipped <= 0) return 0;
  // A unique tool counts as its base: one made from 2007 with range base 2000 is tier 7.
  return base_item_id(equipped) - range_base;
}

}  // namespace

void compare_armor(int32_t id, int32_t equipped) {
  const int32_t e = get_ItemArmor(equipped), t = get_ItemArmor(id);
  mouse_texts[0].text = compare_line(translate("Armor:"), e, t);
  mouse_texts[0].color = better_worse(t, e);
}

void get_comparetext(int32_t id) {
  try {
    // Cleared before any early return, so an item without a comparison does not show the previous
    // item's lines.
    for (sMouseText& m : mouse_texts) m = {std::string(), color_compare_neutral};
    if (!describable(id)) return;
    const int32_t b = base_item_id(id);
    const int32_t slot = compare_slot(b);
    if (slot < 0) return;
    const int32_t e = playerdata.equipment[size_t(slot)].id;
    sMouseText& first = mouse_texts[0];
    int64_t ev = 0, tv = 0;
    bool numbers = true;
    switch (slot) {
      case eq_pickaxe:
        // ev and tv are assigned inside the arguments and kept, because the colour is chosen from
        // them after the switch.
        first.text = compare_line(translate("Mining:"), ev = tool_tier(e, 2000), tv = b - 2000);
        break;
      case eq_axe:
        first.text = compare_line(translate("Cutting:"), ev = tool_tier(e, 2010), tv = b - 2010);
        break;
      case eq_hammer:
        first.text =
            compare_line(translate("Detaching:"), ev = tool_tier(e, 2020), tv = b - 2020);
        break;
      case eq_weapon:
        if (e == id) {
          first.text = translate("Equipped");
          return;
        }
        // The equipped weapon's damage is that of its base item, as the fights read it.
        ev = item_def(base_item_id(e)).damage;
        // The additional damage of unique weapons is in neither number; it gets a line of its own
        // further down when the hovered item is unique.
        tv = item_def(b).damage;
        first.text = compare_line(translate("Damage:"), ev, tv);
        break;
      default:
        if (e == id) {
          first.text = translate("Equipped");
          return;
        }
        compare_armor(id, e);
        // compare_armor has already set the colour. ev and tv are still 0 here, and colouring from
        // them would turn the line neutral.
        numbers = false;
        break;
    }
    if (numbers) first.color = better_worse(tv, ev);
    const TUniqueItem* mine = unique_of(id);
    if (!mine) return;
    const TUniqueItem* worn = unique_of(e);
    size_t line = 1;
    auto add = [&](std::string text, uint32_t color) {
      // Lines beyond the size of mouse_texts are dropped.
      if (line >= mouse_texts.size()) return;
      mouse_texts[line++] = {std::move(text), color};
    };
    // Lighter is better, so the colours run opposite to better_worse: 12 against an equipped 15
    // gets color_better.
    const int64_t ew = item_def(base_item_id(e)).weight, tw = item_def(b).weight;
    add(compare_line(translate("Weight:"), ew, tw),
        tw < ew ? color_better : tw > ew ? color_worse : color_compare_neutral);
    // Bonus index in record order and its label, in the order the comparison lists them.
    static constexpr std::array<std::pair<int, std::string_view>, 15> bonuses = {{
        {0, "Additional Damage:"}, {1, "Fire Damage:"}, {2, "Magic Damage:"},
        {3, "Magic +:"}, {5, "Lighting +:"}, {6, "Mining +:"}, {7, "Climbing +:"},
        {8, "Energy +:"}, {9, "Mana +:"}, {10, "Endurance +:"}, {11, "Running +:"},
        {12, "Oxygen +:"}, {13, "EnergyRestore +:"}, {14, "ManaRestore +:"},
        {15, "EnduranceRestore +:"},
    }};
    for (const auto& [k, name] : bonuses) {
      // An ordinary or missing worn item counts as 0 for each bonus. A bonus that only the worn
      // item has is still listed, for example 3 against 0.
      const int64_t ev2 = worn ? worn->bonus(k) : 0, tv2 = mine->bonus(k);
      if (ev2 <= 0 && tv2 <= 0) continue;
      // Only the additional damage is judged by colour; the other bonuses stay neutral.
      add(compare_line(translate(name), ev2, tv2),
          k == 0 ? better_worse(tv2, ev2) : color_compare_neutral);
    }
  } catch (...) {
    log_error("Error Getting Comparing text mesh: " + std::to_string(id));
  }
}

void get_iteminfo(int32_t id) {
  try {
    // The description pair and tooltip_item are kept here; only the tooltip lines and item_usable
    // are reset.
    if (id <= 0 || !describable(id)) {
      for (std::string& l : tooltip_lines) l.clear();
      item_usable = false;
      return;
    }
    const TUniqueItem* u = unique_of(id);
    const int32_t b = base_item_id(id);
    const TItemData& own = item_def(id);
    const TItemData& base = item_def(b);
    // Damage, armour and weight come from the base item, the price from the item's own record. For
    // an ordinary item both are the same record.
    const int32_t damage = base.damage, armour = base.armour, weight = base.weight;
    const int32_t p = own.price;
    // The title: the unique item's name, the item's own, or its number.
    if (u) tooltip_lines[0] = u->name.str();
    else tooltip_lines[0] = own.name.empty() ? std::to_string(id) : own.name.str();
    // The values line.
    std::string values;
    auto part = [&](int32_t lab, int64_t v) {
      values += label(lab) + " " + std::to_string(v) + "  ";
    };
    // Damage of 1 is left out as well as 0.
    if (damage > 1) part(125, damage);
    if (armour > 0) part(126, armour);
    if (weight > 0) part(127, weight);
    if (p > 0) part(128, p);
    if (npc_talk) {
      if (trade_side == 0) {
        if (p / (10 - playerdata.trading) > 0)
          values += label(149) + " " + std::to_string(sell_price(id));
      } else if (p > 0) {
        values += label(148) + " " + std::to_string(p);
      }
    }
    tooltip_lines[1] = values;
    // The requirements, and whether the player meets them.
    int32_t rp = own.req_power, rf = own.req_fighting, rm = own.req_magic,
            ri = own.req_intelligence;
    if (u) {
      // The sum wraps as a byte would: 200 + 100 gives 44.
      rp = (rp + base.req_power) % 256;
      rf = (rf + base.req_fighting) % 256;
      rm = (rm + base.req_magic) % 256;
      ri = (ri + base.req_intelligence) % 256;
    }
    std::string req;
    auto need = [&](int32_t lab, int32_t v) {
      if (v > 0) req += label(lab) + " " + std::to_string(v) + "  ";
    };
    need(129, rp);
    need(130, rf);
    need(150, rm);
    need(151, ri);
    // The heading is added only when something is required, so the line stays empty otherwise.
    tooltip_lines[3] = req.empty() ? req : label(131) + " " + req;
    // Tests the same totals as the line above, so the text and the flag agree.
    item_usable = rp <= playerdata.power && rf <= playerdata.fighting &&
                  rm <= playerdata.magic && ri <= playerdata.intelligence;
    // Weapons, armour and uniques are compared with what is worn.
    if (in_range(id, 2000, 2999) || id >= unique_first_id) get_comparetext(id);
    // A unique item's bonuses.
    std::string bonus;
    if (u) {
      // Bonus index in record order and its label; the running bonus is not listed.
      static constexpr std::array<std::pair<int, int>, 15> listed = {{
          {0, 132}, {2, 152}, {1, 153}, {3, 133}, {4, 134}, {5, 135}, {6, 136}, {7, 137},
          {8, 138}, {9, 139}, {10, 140}, {12, 141}, {13, 142}, {14, 143}, {15, 144},
      }};
      for (const auto& [k, lab] : listed)
        if (u->bonus(k) > 0) bonus += label(lab) + std::to_string(u->bonus(k)) + "  ";
    }
    tooltip_lines[2] = bonus;
    // The description lines, read once per item.
    if (id != tooltip_item) {
      tooltip_item = id;
      auto line = [&](const ShortString<150>& mine, const ShortString<150>& of_base) {
        // A unique item without a description of its own borrows its base item's, judged
        // separately for each of the two lines.
        if (u && blank(mine.str())) return translate(of_base.str());
        return translate(mine.str());
      };
      tooltip_title = line(own.desc1, base.desc1);
      tooltip_text = line(own.desc2, base.desc2);
    }
  } catch (...) {
    log_error("Error Getting Mesh info for mesh: " + std::to_string(id));
  }
}

}  // namespace vdx
