// Potion recipes and the potion screen (25): cooking at the Cooking cauldron, mixing at the
// Magic cauldron.
#include "character/potions.h"

#include <algorithm>
#include <exception>

#include "character/crafting.h"
#include "character/inventory.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "character/station_kit.h"
#include "character/tooltips.h"
#include "engine/gfx/render.h"
#include "screens/frame.h"
#include "screens/hints.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"

namespace vdx {

using namespace station_kit;

// One table holds both the world's working recipes and the player's failed mixtures. A record
// counts as free when its result is 0 and it is not known, which is how cook_or_mix finds room for
// a new failure.
std::array<TPotionRecipe, potion_recipe_count> potionrecipes{};
// Choosing an item only notes its id here. The inventory is untouched until cook_or_mix removes
// the ingredients.
std::array<int32_t, 3> mix_slots{};
int32_t mix_result = 0;
float mix_result_timer = 0;

namespace {

bool cooking() { return station == 114; }

// Decides what the arrows can offer: ids 1100..1106 while cooking, 170..177 otherwise.
bool candidate(int32_t id) { return cooking() ? in_range(id, 1100, 1106) : in_range(id, 170, 177); }

bool slots_filled() { return mix_slots[0] > 0 && mix_slots[1] > 0 && mix_slots[2] > 0; }

bool among(const TPotionRecipe& r, int32_t id) {
  return id == r.ingredient1 || id == r.ingredient2 || id == r.ingredient3;
}

// Slots whose item is used up empty.
void empty_used_slots() {
  // Must run after the ingredients are removed. An item with 2 in stock has 1 left after a mix and
  // keeps its slot, so the mixture can be repeated; an item with 1 in stock drops to 0 and its
  // slot empties.
  for (int32_t& s : mix_slots)
    if (item_total(s) <= 0) s = 0;
}

}  // namespace

// Fills r field by field and checks afterwards, so a bad record ends up as a default one, never
// half read.
void read_potionrecipe(const uint8_t* p, TPotionRecipe& r) {
  r.ingredient1 = get_i32(p);
  r.ingredient2 = get_i32(p + 4);
  r.ingredient3 = get_i32(p + 8);
  r.result = get_i32(p + 12);
  r.active = p[16] != 0;
  r.known = p[17] != 0;
  const bool ids_ok = valid_item_id(r.ingredient1) && valid_item_id(r.ingredient2) &&
                      valid_item_id(r.ingredient3) && valid_item_id(r.result);
  // A remembered failure has result 0 but is not active, so it passes this test and is kept.
  if (!ids_ok || (r.active && r.result <= 0)) r = {};
}

void write_potionrecipe(uint8_t* p, const TPotionRecipe& r) {
  put_i32(p, r.ingredient1);
  put_i32(p + 4, r.ingredient2);
  put_i32(p + 8, r.ingredient3);
  put_i32(p + 12, r.result);
  p[16] = r.active ? 1 : 0;
  p[17] = r.known ? 1 : 0;
  // The last two of the 20 bytes carry no data and are not read back; zeroing them leaves no byte
  // of the image undefined.
  p[18] = p[19] = 0;
}

// Expects station to be set already, since it selects the cooking or the alchemy wording. The
// texts must be set before the buttons, which take their labels from them. The slots start empty,
// but the recipe table is kept.
void init_potion_screen() {
  reset_buttons();
  mix_result_timer = 0;
  mix_result = 0;
  const bool cook = cooking();
  set_texts({{0, cook ? "Cook Meal" : "Create Potion"},
             {1, cook ? "Insert ingredients for cooking a meal"
                      : "Insert ingredients for creating a potion"},
             {30, cook ? "Quit Cook" : "Quit Alchemy"},
             {2, "Ingredient"},
             {3, "Choose 3 ingredients to start"},
             {4, "Found recipes so far:"},
             {6, "to remember recipes"},
             {7, "Found not working:"},
             {9, "to remember not working combinations"},
             {10, "Press Esc to go back to the game."},
             {11, "Next"}});
  // These two lines are joined from a translated part and a number, so they are set apart from the
  // table above.
  screentexts[5] = translate("You need Minimum Alchemy") + " 1";
  screentexts[8] = translate("You need Minimum Alchemy") + " 3";
  mix_slots = {};
  add_button(text(0), -1, false, 0, 0, 0, 430, 554, 0, 0.6f, 0.6f, false);
  add_button(text(30), -1, true, 0, 0, 0, 430, 646, 0, 0.6f, 0.6f, true);
  hovered_button = -1;
}

// Takes the first stack in inventory order whose id is above `after` and not yet chosen, then
// falls back to the first candidate of all. With 170 and 172 carried in that order, slot 1 steps
// 0, 170, 172, 0. With 170 in slot 1, slot 2 steps 0, 172, 0.
void next_potioningredient(int32_t after, int32_t slot) {
  if (slot < 1 || slot > 3) return;
  int32_t& s = mix_slots[size_t(slot - 1)];
  bool found = false;
  for (int32_t i = 0; i < inventory_slots && !found; ++i) {
    const TItemSlot& it = itemslots[size_t(i)];
    if (it.count <= 0 || !candidate(it.id) || it.id <= after) continue;
    // Skips items already chosen in a slot, this one's current item included.
    if (std::find(mix_slots.begin(), mix_slots.end(), it.id) != mix_slots.end()) continue;
    s = it.id;
    found = true;
  }
  if (!found) {
    for (int32_t i = 0; i < inventory_slots; ++i) {
      const TItemSlot& it = itemslots[size_t(i)];
      if (it.count <= 0 || !candidate(it.id)) continue;
      // Slot 1 accepts the fallback only if its id is higher than the current one; otherwise found
      // stays false and the slot is emptied at the end. Slots 2 and 3 take it at once and rely on
      // the duplicate checks below.
      if (slot == 1) {
        if (s < it.id) {
          s = it.id;
          found = true;
        }
      } else {
        s = it.id;
      }
      // Only the first candidate in the inventory is considered, whether or not it was accepted.
      break;
    }
  }
  // The fallback may have picked an item an earlier slot holds; clearing the slot then gives the
  // cycle its empty step.
  if (slot == 2 && mix_slots[0] == mix_slots[1]) mix_slots[1] = 0;
  if (slot == 3 && (mix_slots[2] == mix_slots[1] || mix_slots[2] == mix_slots[0])) mix_slots[2] = 0;
  if (slot == 1 && !found) mix_slots[0] = 0;
}

bool cook_or_mix() {
  bool made = false;
  // Shared ending of the paths that use up ingredients. It captures made by reference, so made has
  // to be set before the call.
  const auto finish = [&] {
    empty_used_slots();
    enable_button(0, slots_filled());
    return made;
  };
  // An empty slot holds 0 and fails the range, so a meal needs all three slots filled. This test
  // comes first, so three foods never reach the recipe table.
  const bool all_food =
      std::all_of(mix_slots.begin(), mix_slots.end(), [](int32_t id) { return in_range(id, 1100, 1119); });
  if (all_food) {
    // A single 1102 or 1106 among the three is enough to turn meal 1121 into 1124.
    const bool spoiled = std::any_of(mix_slots.begin(), mix_slots.end(),
                                     [](int32_t id) { return id == 1102 || id == 1106; });
    const int32_t meal = spoiled ? 1124 : 1121;
    add_itemslot(meal, 1, true, true);
    playerdata.score += 5;
    playerdata.experience += 50;
    for (int32_t id : mix_slots) remove_items(id, 1);
    msg_line1 = translate("Meal was tastefully cooked:") + " " + item_name(meal);
    craft_notice_timer = 10;
    mix_result_timer = 10;
    mix_result = meal;
    made = true;
    return finish();
  }
  // The match is order-free and does not count duplicates.
  auto hit = std::find_if(potionrecipes.begin(), potionrecipes.end(), [](const TPotionRecipe& r) {
    return among(r, mix_slots[0]) && among(r, mix_slots[1]) && among(r, mix_slots[2]);
  });
  if (hit != potionrecipes.end()) {
    TPotionRecipe& r = *hit;
    // The combination is a remembered failure: it stops here, with no ingredient spent and no
    // message set.
    if (!r.active) {
      enable_button(0, slots_filled());
      return false;
    }
    // Set before the result is stored, so the recipe is learned even when the item can't be added.
    r.known = 1;
    // Nothing stored, nothing taken and nothing told.
    if (add_itemslot(r.result, 1, true, true)) {
      playerdata.score += 5;
      playerdata.experience += 50;
      remove_items(r.ingredient1, 1);
      remove_items(r.ingredient2, 1);
      remove_items(r.ingredient3, 1);
      msg_line1 = translate("Potion was successfully mixed:") + " " + item_name(r.result);
      craft_notice_timer = 10;
      mix_result_timer = 10;
      mix_result = r.result;
    }
    // True for a matched recipe even if its result could not be stored.
    made = true;
    return finish();
  }
  msg_line1 = translate("Sorry, this mixture did not work");
  craft_notice_timer = 10;
  // An unknown mixture costs its ingredients. Without alchemy it is not remembered either, so
  // trying it again costs them again.
  for (int32_t id : mix_slots) remove_items(id, 1);
  if (playerdata.alchemy >= 1) {
    // With no free record left, the failure is simply not remembered.
    auto free = std::find_if(potionrecipes.begin(), potionrecipes.end(),
                             [](const TPotionRecipe& r) { return r.result == 0 && !r.known; });
    if (free != potionrecipes.end()) {
      // The slots are copied before finish() runs, because that clears those whose item has just
      // run out.
      free->ingredient1 = mix_slots[0];
      free->ingredient2 = mix_slots[1];
      free->ingredient3 = mix_slots[2];
      free->known = 1;
    }
  }
  return finish();
}

void potion_mouse_down(float x, float y) {
  // While the hint is open, a click only closes it and reaches nothing beneath.
  if (screenhints[16]) {
    close_hint(16);
    return;
  }
  if (hovered_button == 0) {
    cook_or_mix();
    enable_button(0, slots_filled());
    return;
  }
  if (hovered_button == 1) {
    leave_station_screen();
    return;
  }
  // The click areas are 100 units wide and high, larger than the 64-unit arrows drawn at 100, 220
  // and 340.
  if (inf(y, 370, 470)) {
    if (inf(x, 100, 200)) next_potioningredient(mix_slots[0], 1);
    else if (inf(x, 220, 320)) next_potioningredient(mix_slots[1], 2);
    else if (inf(x, 340, 440)) next_potioningredient(mix_slots[2], 3);
  }
  enable_button(0, slots_filled());
}

void potion_mouse_move(float x, float y) {
  // Cleared on each move, so a tooltip disappears once the pointer leaves its area.
  for (auto& l : tooltip_lines) l.clear();
  if (inf(y, 370, 440) && (inf(x, 100, 160) || inf(x, 220, 280) || inf(x, 340, 400)))
    tooltip_lines[0] = text(11);
  if (inf(y, 240, 300)) {
    for (int32_t k = 0; k < 3; ++k) {
      const float x0 = 80.0f + 120.0f * float(k);
      if (inf(x, x0, x0 + 80) && mix_slots[size_t(k)] > 0) get_iteminfo(mix_slots[size_t(k)]);
    }
  }
}

std::vector<ItemDraw> potion_draws() {
  Plan P;
  for (int32_t k = 0; k < 3; ++k) {
    const float x0 = 80.0f + 120.0f * float(k);
    P.txt(text(2) + " " + std::to_string(k + 1), x0, 216, 0.2f);
    P.pic(tex_slot_gold, x0, 240, 120, 120);
    if (mix_slots[size_t(k)] > 0)
      P.icon(mix_slots[size_t(k)], k == 0 ? x0 - 8 : x0 - 18, 256, 1.1f);
    P.pic(tex_arrow_down, x0 + 20, 370, 64, 64);
  }
  if (mix_result_timer > 0) {
    P.pic(tex_slot_gold, 440, 240, 160, 160);
    if (mix_result > 0) P.icon(mix_result, 428, 256, 1.4f);
  }
  P.border(730, 70, 1008, 450);
  P.txt(text(4), 750, 90, 0.25f);
  const int32_t alchemy = playerdata.alchemy;
  if (alchemy <= 0) {
    P.txt(text(5), 750, 110, 0.2f);
    P.txt(text(6), 750, 124, 0.2f);
  } else {
    // Counts drawn rows, not table positions, so skipped records leave no gaps. The eighth row
    // starts at 410 and ends at 442, inside the border at 450.
    int32_t n = 0;
    for (const TPotionRecipe& r : potionrecipes) {
      if (!r.known || !r.active) continue;
      if (n >= potion_rows_shown) break;
      const float y = 130.0f + 40.0f * float(n++);
      const int32_t ids[4] = {r.ingredient1, r.ingredient2, r.ingredient3, r.result};
      for (int32_t k = 0; k < 4; ++k) {
        P.pic(tex_slot_gold, 750.0f + 40.0f * float(k), y, 32, 32);
        P.icon(ids[k], 746.0f + 40.0f * float(k), y, 0.4f);
      }
    }
  }
  P.border(730, 470, 1008, 750);
  P.txt(text(7), 750, 490, 0.25f);
  // Failures are recorded from alchemy 1 but listed only from 3, so reaching 3 also reveals
  // earlier ones.
  if (alchemy <= 2) {
    P.txt(text(8), 750, 510, 0.2f);
    P.txt(text(9), 750, 524, 0.2f);
  } else {
    int32_t n = 0;
    for (const TPotionRecipe& r : potionrecipes) {
      if (!r.known || r.active) continue;
      // The fifth row ends at 722; a sixth would reach 762 and cross the border at 750.
      if (n >= failure_rows_shown) break;
      const float y = 530.0f + 40.0f * float(n++);
      const int32_t ids[3] = {r.ingredient1, r.ingredient2, r.ingredient3};
      for (int32_t k = 0; k < 3; ++k) {
        P.pic(tex_slot_gold, 750.0f + 40.0f * float(k), y, 32, 32);
        P.icon(ids[k], 746.0f + 40.0f * float(k), y, 0.4f);
      }
    }
  }
  // A member of a local object is not moved implicitly on return, so the explicit move spares a
  // copy.
  return std::move(P.d);
}

void do_Potion() {
  if (frame_leaves()) return;
  station_frame("Can not render in Potion", "Do_Potion", [] {
    set_text(text(0), false, 100, 16, 0.5f);
    set_text(text(1), true, 0, 90, 0.25f);
    // Runs down only while this screen is drawn; once it is used up, potion_draws leaves out the
    // result picture.
    if (mix_result_timer > 0) mix_result_timer -= float(frametime);
    draw_items(potion_draws());
    g2::set_depth_test(false);
    std::string status = text(3);
    // The outcome of the last attempt replaces the standing instruction until its timer runs out.
    if (craft_notice_timer > 0) {
      status = msg_line1;
      craft_notice_timer -= float(frametime);
    }
    msg_line2 = translate(text(10));
    draw_Hint(status);
    if (screenhints[16]) set_hints(25);
    else draw_contexthelp();
  });
}

// Unlike init_potion_screen, this also forgets all recipes and remembered failures.
void reset_potions() {
  potionrecipes.fill(TPotionRecipe{});
  mix_slots = {};
  mix_result = 0;
  mix_result_timer = 0;
}

}  // namespace vdx
