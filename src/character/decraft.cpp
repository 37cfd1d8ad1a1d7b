// The de-craft screen (20): an item taken apart into its recipe for its price.
#include <exception>

#include "character/crafting.h"
#include "character/inventory.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "character/station_kit.h"
#include "character/tooltips.h"
#include "engine/gfx/render.h"
#include "screens/hints.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/kit2d.h"

namespace vdx {

using namespace station_kit;

// The texts are set before the buttons because add_button is handed their captions. The order of
// the two add_button calls matters too: the click handler treats button 0 as taking apart and
// button 1 as quitting.
void start_DeCraft() {
  npc_talk = false;
  reset_buttons();
  clear_craftlist();
  screen_flags[0] = 0;
  set_texts({{0, "DeCraft"},
             {1, "Press Esc to go back to the game, Press Space for the actions overview."},
             {2, "Quit DeCraft"},
             {6, "Materials to gain"}});
  add_button(text(0), -1, false, 0, 0, 0, 150, 550, 0, 0.6f, 0.6f, false);
  add_button(text(2), -1, true, 0, 0, 0, 150, 640, 0, 0.6f, 0.6f, true);
  screen_state = SCREEN_DECRAFT;
}

// The zero test comes first, so no item definition is looked up for an empty choice. The price
// test is strict: at a price of 50 the player needs at least 51.
bool decraft_enabled() {
  return craft_product > 0 && item_total(craft_product) >= 1 &&
         item_def(craft_product).price < playerdata.money;
}

void decraft_mouse_down(float x, float y) {
  // While hint 14 is open a click only closes it and enables the quit button; it reaches neither
  // the buttons nor the inventory panel.
  if (screenhints[14]) {
    close_hint(14);
    enable_button(1, true);
    return;
  }
  if (hovered_button == 0) {
    // decraft_enabled does not look at the recipe, so it is tested here; otherwise an item without
    // one would cost its price and vanish for nothing.
    if (decraft_enabled() && has_recipe(craft_product)) {
      playerdata.money -= item_def(craft_product).price;
      // The item goes before its materials arrive, so a slot it empties can take one of them.
      remove_items(craft_product, 1);
      for (const TCraftNeed& n : recipe_of(craft_product).needs)
        if (n.count > 0) add_itemslot(n.item, n.count, true, true);
    }
    enable_button(0, decraft_enabled());
    return;
  }
  if (hovered_button == 1) {
    leave_station_screen();
    return;
  }
  if (x <= 460) return;
  // Cleared before the lookup, so a click on an empty cell drops the old choice and disables
  // button 0.
  craft_product = 0;
  // The inventory panel's own grid test: a column or row off the grid picks nothing.
  const int32_t k = panel_click_slot(x, y);
  if (k >= 0 && itemslots[size_t(k)].count > 0) craft_product = itemslots[size_t(k)].id;
  enable_button(0, decraft_enabled());
}

void decraft_mouse_move(float x, float y) {
  if (x <= 460) return;
  const int32_t k = panel_hover_slot(x, y);
  if (k >= 0 && itemslots[size_t(k)].count > 0) get_iteminfo(itemslots[size_t(k)].id);
  else tooltip_lines[0].clear();
}

std::vector<ItemDraw> decraft_draws() {
  Plan P;
  const int32_t p = craft_product;
  if (p > 0) {
    P.border(130, 290, 302, 522);
    P.pic(tex_slot_silber, 180, 104, 140, 140);
    P.icon(p, 166, 114, 1.4f, true);
    P.txt(text(0) + " " + item_name(p), 100, 54, 0.2f);
    P.txt("in Inventory: " + std::to_string(item_total(p)), 180, 78, 0.2f);
    P.txt(text(6), 160, 314, 0.2f);
    // The arrays share the index of the recipe entry: entry 2 has its frame at 160, 416, its icon
    // at 150, 454 and its text at 166, 504.
    const float fx[4] = {160, 240, 160, 240}, fy[4] = {336, 336, 416, 416};
    const float mx[4] = {152, 232, 150, 232}, my[4] = {350, 350, 454, 454};
    const float gx[4] = {166, 246, 166, 246}, gy[4] = {390, 390, 504, 504};
    for (int32_t k = 0; k < 4; ++k) P.pic(tex_slot_silber, fx[k], fy[k], 80, 80);
    const TCraftRequire& r = recipe_of(p);
    for (int32_t k = 0; k < 4; ++k) {
      const TCraftNeed& n = r.needs[size_t(k)];
      if (n.count <= 0) continue;
      P.icon(n.item, mx[k], my[k], 0.8f, true);
      P.txt("Gain: " + std::to_string(n.count), gx[k], gy[k], 0.16f);
    }
  }
  // P.d is a member, which a plain return would copy; the move hands the list over.
  return std::move(P.d);
}

void Do_Decraft() {
  station_frame("Can not render in Craft", "Do_DeCraft", [] {
    set_text(text(0), false, 100, 16, 0.5f);
    draw_items(inventory_panel_draws(false));
    draw_items(decraft_draws());
    g2::set_depth_test(false);
    if (screenhints[14]) set_hints(20);
    else draw_contexthelp();
  });
}

}  // namespace vdx
