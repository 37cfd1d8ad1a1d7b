// The enchant screen (26): a piece of gear, a crystal and an element become a unique item.
#include <exception>

#include "character/crafting.h"
#include "character/inventory.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "character/station_kit.h"
#include "character/tooltips.h"
#include "character/unique.h"
#include "engine/gfx/render.h"
#include "screens/frame.h"
#include "screens/hints.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/kit2d.h"
#include "story/history.h"
#include "shell/helpers.h"

namespace vdx {

using namespace station_kit;

// A choice of 0 means an empty place. enchant_first counts only while enchant_choice is set, since
// next_enchantitem ignores it for a choice of 0.
int32_t enchant_choice = 0, enchant_first = -1, enchant_gem = 0, enchant_extra = 0;

namespace {

// Search position k (1..12): the equipment slot and the ids it offers. Position 1 is the
// weapon (slot 0); the others are the slots of their own number.
struct SearchPos {
  int32_t slot, lo, hi;
};
// Position k is entry k - 1. The weapon and the three tools offer a narrower id range than the
// armour and rings.
constexpr SearchPos search_positions[12] = {
    {eq_weapon, 2000, 2039},   {eq_pickaxe, 2000, 2039}, {eq_axe, 2000, 2039},
    {eq_hammer, 2000, 2039},   {eq_helmet, 2000, 2999},  {eq_shield, 2000, 2999},
    {eq_armor, 2000, 2999},    {eq_trousers, 2000, 2999}, {eq_boots, 2000, 2999},
    {eq_gloves, 2000, 2999},   {eq_ring1, 2000, 2999},   {eq_ring2, 2000, 2999},
};

bool gear(int32_t id) { return in_range(id, 2000, 2999); }

bool slots_filled() { return enchant_choice > 0 && enchant_gem > 0 && enchant_extra > 0; }

// Has to run after a change to one of the three choices: the caption carries the item's name, and
// the button is enabled only with all three places filled.
void refresh_button() {
  set_button_caption(0, translate("Enchant") + " " + item_name(enchant_choice), true);
  enable_button(0, slots_filled());
}

// The first inventory slot holding an id in lo..hi above `after` other than `current`, else
// the first of any; `current` when there is none.
int32_t next_in_inventory(int32_t lo, int32_t hi, int32_t after, int32_t current) {
  // With 178 in slot 0 and 180 in slot 1, `after` 0 gives 178, 178 gives 180, and 180 finds
  // nothing higher and wraps round to 178. Slots emptied to count 0 are skipped even if they still
  // carry an id.
  int32_t first = 0;
  for (int32_t i = 0; i < inventory_slots; ++i) {
    const TItemSlot& s = itemslots[size_t(i)];
    if (s.count <= 0 || !in_range(s.id, lo, hi)) continue;
    if (s.id > after && s.id != current) return s.id;
    if (first == 0) first = s.id;
  }
  return first > 0 ? first : current;
}

}  // namespace

void init_enchant_screen() {
  enchant_first = -1;
  reset_buttons();
  set_texts({{0, "Enchant"}});
  add_button(text(0), -1, true, 0, 0, 0, 430, 554, 0, 0.6f, 0.6f, false);
  enchant_choice = enchant_gem = enchant_extra = 0;
  set_texts({{1, "Item to enchant"},
             {2, "Insert a target item a crystal and an element for enchanting"},
             {3, "Crystal to use"},
             {4, "Element to use"},
             {5, "Next"},
             {30, "Quit Enchant"}});
  add_button(text(30), -1, true, 0, 0, 0, 430, 646, 0, 0.6f, 0.6f, true);
  // Forgets a button index hovered on the previous screen, so that it cannot be taken for one of
  // the new buttons.
  hovered_button = -1;
}

// Steps through the worn gear by position, then through the inventory by slot. If neither search
// finds a successor, the choice is cleared and one second pass starts from the top; `retry` keeps
// that from recursing again. If the second pass finds no gear either, the choice stays 0 and
// enchant_first -1.
void next_enchantitem(int32_t after, bool retry) {
  const int32_t c = enchant_choice, p = enchant_first;
  for (int32_t k = 1; k <= 12; ++k) {
    const SearchPos& s = search_positions[size_t(k - 1)];
    const TItemSlot& e = playerdata.equipment[size_t(s.slot)];
    // With a choice from position 3, only positions 4 to 12 qualify. A choice from the inventory
    // has a position of 100 or more, which rules out the equipment until the second pass.
    if (e.count > 0 && in_range(e.id, s.lo, s.hi) && (c == 0 || p < k)) {
      enchant_choice = e.id;
      enchant_first = k;
      return;
    }
  }
  for (int32_t i = 0; i < inventory_slots; ++i) {
    const TItemSlot& s = itemslots[size_t(i)];
    if (s.count > 0 && gear(s.id) && s.id > after && s.id != c && (c == 0 || p < 100 + i)) {
      enchant_choice = s.id;
      enchant_first = 100 + i;
      return;
    }
  }
  // This matters in the second pass. If the only gear is id 2050 in slot 4, the search above
  // rejects it because 2050 is not above `after`, and this loop picks it again. In the first pass
  // its pick is overwritten by the restart below.
  bool taken = false;
  for (int32_t i = 0; i < inventory_slots && !taken; ++i) {
    const TItemSlot& s = itemslots[size_t(i)];
    if (s.count > 0 && gear(s.id) && (c == 0 || p < 100 + i)) {
      enchant_choice = s.id;
      enchant_first = 100 + i;
      taken = true;
    }
  }
  (void)taken;  // taking the first slot does not count as found
  if (!retry) {
    enchant_choice = 0;
    enchant_first = -1;
    next_enchantitem(after, true);
  }
}

void next_enchantgem(int32_t after) {
  // The current crystal is passed on as the fallback, so it stays chosen when the inventory offers
  // none.
  enchant_gem = next_in_inventory(178, 181, after, enchant_gem);
}

void next_enchantextra(int32_t after) {
  enchant_extra = next_in_inventory(1022, 1025, after, enchant_extra);
}

bool enchant_item() {
  bool done = false;
  const std::string name = item_name(enchant_choice);
  // Without magic the attempt ends in a message and nothing is consumed.
  if (playerdata.magic < 1) {
    msg_line1 = translate("You do not have magic ability") + " " + name;
    craft_notice_timer = 10;
  } else {
    // The unique record first: with the table full nothing is taken.
    const int32_t i = create_unique_item();
    if (i < 0) {
      msg_line1 = translate("No item can be enchanted now");
    } else {
      playerdata.score += 100;
      // The three ingredients go before the unique item is added, so a slot they empty can receive
      // it. remove_items starts with the equipment, so a worn piece is used up before an equal one
      // in the inventory.
      remove_items(enchant_choice, 1);
      remove_items(enchant_gem, 1);
      remove_items(enchant_extra, 1);
      msg_line1 = translate("Successfully enchanted: ") + " " + name;
      add_itemslot(unique_first_id + i, 1, true, true);
      count_day(day_enchanted);
      done = true;
    }
    // The timer lets enchant_status show msg_line1 in place of the standing instruction for as
    // long as it is above 0.
    craft_notice_timer = 10;
    // A choice survives while pieces are left: with three crystals, two remain and the place stays
    // filled for the next enchantment. A used-up ingredient must be cleared, or the button would
    // stay enabled without it.
    for (int32_t* s : {&enchant_choice, &enchant_gem, &enchant_extra})
      if (item_total(*s) <= 0) *s = 0;
  }
  refresh_button();
  return done;
}

void enchant_mouse_down(float x, float y) {
  if (screenhints[15]) {
    close_hint(15);
    return;
  }
  if (hovered_button == 0) {
    enchant_item();
    return;
  }
  if (hovered_button == 1) {
    leave_station_screen();
    return;
  }
  // The click areas lie over the three arrows that enchant_draws places at y 400. Each passes the
  // current choice as `after`, so repeated clicks move on from it.
  if (inf(y, 400, 500)) {
    if (inf(x, 140, 240)) next_enchantitem(enchant_choice, false);
    else if (inf(x, 722, 820)) next_enchantgem(enchant_gem);
    else if (inf(x, 862, 960)) next_enchantextra(enchant_extra);
  }
  refresh_button();
}

void enchant_mouse_move(float x, float y) {
  // Cleared on each move, so a tooltip disappears once the pointer leaves its icon or arrow.
  for (auto& l : tooltip_lines) l.clear();
  if (inf(y, 400, 460) && (inf(x, 140, 200) || inf(x, 722, 820) || inf(x, 860, 960)))
    tooltip_lines[0] = text(5);
  if (inf(x, 70, 310) && inf(y, 140, 400) && enchant_choice > 0) get_iteminfo(enchant_choice);
  if (inf(x, 720, 860) && inf(y, 240, 390) && enchant_gem > 0) get_iteminfo(enchant_gem);
  if (inf(x, 860, 1000) && inf(y, 240, 390) && enchant_extra > 0) get_iteminfo(enchant_extra);
}

// Frames and arrows are drawn even for empty places, so the player can see where to click; only
// the icons depend on a choice.
std::vector<ItemDraw> enchant_draws() {
  Plan P;
  P.txt(text(1), 90, 120, 0.2f);
  P.pic(tex_slot_gold, 70, 140, 240, 240);
  if (enchant_choice > 0) P.icon(enchant_choice, 24, 170, 3.0f);
  P.pic(tex_arrow_down, 144, 400, 64, 64);
  P.txt(text(3), 720, 230, 0.2f);
  P.pic(tex_slot_gold, 720, 250, 140, 140);
  if (enchant_gem > 0) P.icon(enchant_gem, 672, 240, 2.0f);
  P.pic(tex_arrow_down, 746, 400, 64, 64);
  P.txt(text(4), 860, 230, 0.2f);
  P.pic(tex_slot_gold, 860, 250, 140, 140);
  if (enchant_extra > 0) P.icon(enchant_extra, 816, 240, 2.0f);
  P.pic(tex_arrow_down, 886, 400, 64, 64);
  return std::move(P.d);
}

std::string enchant_status() {
  if (craft_notice_timer > 0) return msg_line1;
  return "Choose an item to enchant and a crystal and an element to use";
}

void do_Enchant() {
  // When frame_leaves reports true, the screen is not drawn in this call.
  if (frame_leaves()) return;
  station_frame("Can not render in Enchant", "Do_Enchant", [] {
    set_text(text(0), false, 100, 16, 0.5f);
    set_text(text(2), true, 0, 90, 0.25f);
    draw_items(enchant_draws());
    g2::set_depth_test(false);
    draw_Hint(enchant_status());
    msg_line2 = translate("Press Esc to go back to the game, Press Space for the actions overview.");
    if (screenhints[15]) set_hints(26);
    else draw_contexthelp();
  });
}

}  // namespace vdx
