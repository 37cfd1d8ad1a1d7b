// The recipe table, the station search and the craft screen (19).
#include "character/crafting.h"

#include <cmath>
#include <exception>

#include "actors/player.h"
#include "character/inventory.h"
#include "character/itemdata.h"
#include "character/player.h"
#include "character/station_kit.h"
#include "character/tooltips.h"
#include "engine/gfx/render.h"
#include "screens/hints.h"
#include "shell/overlays.h"
#include "shell/messages.h"
#include "actors/combat.h"
#include "shell/buttons.h"
#include "shell/errorlog.h"
#include "shell/frameloop.h"
#include "shell/random.h"
#include "shell/helpers.h"
#include "shell/kit2d.h"
#include "story/history.h"
#include "story/tutorial.h"
#include "world/level.h"

namespace vdx {

using namespace station_kit;

// Indexed directly by product id. A record of zeros means no recipe, so nothing can be looked up
// before init_craftRequire has run.
std::array<TCraftRequire, craft_record_count> craftRequire{};
// The station block last found by open_station. With 0 the craft screen offers just the workbench,
// product 102.
int32_t station = 0;
// Three columns of 11 rows, stored column after column: column c, row r is at 11 * c + r, so
// column 1, row 2 is entry 13. A 0 is an empty cell.
std::array<int32_t, 33> craft_list{};
int32_t craft_product = 0;
// The first visible row, 0 to 10; the arrows wrap it round at both ends.
int32_t craft_scroll = 0;

namespace {

constexpr int32_t Wood = 1004, Stone = 5, Sand = 11, Coal = 1005, IronBar = 1011, Bones = 1032,
                  SmallCrystal = 178, Fur = 1003, Cloth = 1021;

struct RecipeRow {
  int32_t product, station;
  std::initializer_list<TCraftNeed> needs;
};

// Which ore makes which metal piece: copper, iron, silver, gold.
constexpr int32_t ores[4] = {1006, 1007, 1008, 1009};

// Checks nothing: the product must lie below craft_record_count, and the pairs must fit into the
// record. Pairs that are not given keep their old values, which is why init_craftRequire clears
// the table first.
void put(int32_t product, int32_t st, std::initializer_list<TCraftNeed> needs) {
  TCraftRequire& r = craftRequire[size_t(product)];
  r.station = st;
  size_t k = 0;
  for (const TCraftNeed& n : needs) r.needs[k++] = n;
}

// Product lists of the stations, row by row of three columns.
struct StationList {
  int32_t block;
  std::initializer_list<std::array<int32_t, 3>> rows;
};
// What a station offers is decided here; the station stored in a recipe plays no part in it. Zeros
// leave a cell empty. A station may have 11 rows at most, because a twelfth would land in the next
// column of craft_list.
const StationList station_lists[] = {
    {102,
     {{102, 110, 127}, {104, 116, 109}, {20, 21, 29}, {40, 41, 0}, {200, 205, 135},
      {2001, 2011, 2021}, {2031, 2100, 0}, {103, 106, 108}, {100, 101, 105}, {111, 112, 0}}},
    {107,
     {{112, 114, 115}, {201, 202, 80}, {2002, 2012, 2022}, {2032, 2033, 2034}, {2036, 2037, 2038},
      {2101, 2102, 2103}, {2501, 2502, 2503}, {2550, 2551, 2552}, {2801, 2802, 2803},
      {2805, 2806, 2807}, {2601, 2602, 2603}}},
    {110,
     {{107, 0, 0}, {1010, 1011, 1012}, {1013, 0, 0}, {23, 22, 25}, {26, 27, 28}, {42, 0, 0},
      {43, 44, 45}, {46, 47, 48}}},
    {109, {{1027, 1021, 0}, {2600, 2500, 2800}}},
    {117, {{2510, 2511, 2512}, {2513, 2514, 0}, {2809, 2810, 0}}},
};

// While this hint is open can_craft refuses everything and a click on the craft screen only closes
// the hint.
bool craft_hint_open() { return screenhints[8]; }

// The tutorial's target product at its current step, 0 none.
int32_t tutorial_target() {
  // The steps and products match those can_craft allows, so the icon that blinks is the one that
  // can be made. Keep the two in step.
  if (!tutorial) return 0;
  if (tutorial_step <= 7) return 102;
  if (tutorial_step == 8) return 104;
  if (tutorial_step == 9) return 116;
  if (tutorial_step == 10) return 20;
  return 0;
}

// What the pairs of a recipe ask of one ingredient together.
int32_t summed_need(const TCraftRequire& r, int32_t item) {
  // Adds up all pairs naming the item: product 2801 lists Fur with 2 and again with 4, so 6 are
  // asked.
  int32_t n = 0;
  for (const TCraftNeed& p : r.needs)
    if (p.count > 0 && p.item == item) n += p.count;
  return n;
}

}  // namespace

bool is_station_block(int32_t v) {
  switch (v) {
    case 102: case 107: case 109: case 110: case 111: case 114: case 115: case 117: return true;
    default: return false;
  }
}

const TCraftRequire& recipe_of(int32_t product) {
  // Ids out of range get this empty record. It is static, so the returned reference stays valid
  // and callers can read its pairs without a test of their own.
  static const TCraftRequire none{};
  if (product < 0 || product >= craft_record_count) return none;
  return craftRequire[size_t(product)];
}

// Looks at the first pair alone, so a recipe must not leave that one empty.
bool has_recipe(int32_t product) { return recipe_of(product).needs[0].count > 0; }

void init_craftRequire() {
  craftRequire.fill(TCraftRequire{});
  put(20, 102, {{Stone, 2}});
  put(21, 102, {{Wood, 2}});
  put(22, 107, {{Sand, 2}});
  put(23, 107, {{Sand, 2}});
  // Products 25 to 28 pair with the four ores in order: 25 takes item 1006, 28 takes item 1009.
  for (int32_t k = 0; k < 4; ++k) put(25 + k, 107, {{ores[k], 1}});
  put(29, 102, {{Wood, 3}});
  put(40, 102, {{Stone, 2}});
  put(41, 102, {{Wood, 2}});
  put(42, 102, {{Sand, 2}});
  for (int32_t id = 43; id <= 49; ++id) put(id, 107, {{Sand, 2}});
  put(80, 102, {{IronBar, 12}, {Wood, 6}, {SmallCrystal, 2}});
  put(100, 102, {{Wood, 20}});
  put(101, 102, {{Wood, 8}});
  put(102, 0, {{Wood, 12}});
  put(103, 0, {{Wood, 24}, {Cloth, 6}});
  put(104, 102, {{Wood, 6}});
  put(105, 102, {{Wood, 20}});
  put(106, 102, {{Wood, 24}});
  put(107, 102, {{IronBar, 8}, {Wood, 4}});
  put(108, 102, {{Wood, 24}});
  put(109, 102, {{Wood, 12}, {1027, 2}});
  put(110, 102, {{Wood, 12}, {Stone, 20}});
  // The third pair would ask for an item that does not exist, so it stays empty.
  put(111, 102, {{Wood, 12}, {Bones, 12}, {0, 0}, {SmallCrystal, 2}});
  put(112, 102, {{Wood, 8}, {IronBar, 2}});
  put(114, 107, {{IronBar, 10}, {Coal, 10}});
  put(115, 102, {{IronBar, 10}, {Coal, 10}, {Bones, 8}, {SmallCrystal, 2}});
  put(116, 102, {{Wood, 2}});
  put(127, 102, {{1, 8}, {Stone, 8}, {SmallCrystal, 2}, {179, 2}});
  put(200, 102, {{Wood, 1}, {Coal, 1}});
  put(201, 102, {{Wood, 10}, {IronBar, 10}});
  put(202, 107, {{IronBar, 10}, {Coal, 10}});
  put(205, 102, {{Bones, 1}, {191, 1}});
  for (int32_t k = 0; k < 4; ++k) put(1010 + k, 107, {{ores[k], 2}});
  put(1021, 109, {{191, 2}});
  put(1027, 109, {{Fur, 2}});
  put(2001, 102, {{Wood, 2}});
  put(2002, 107, {{Wood, 2}, {IronBar, 2}});
  put(2011, 102, {{Wood, 2}});
  put(2012, 107, {{Wood, 2}, {IronBar, 2}});
  put(2021, 102, {{Wood, 2}});
  put(2022, 107, {{Wood, 2}, {IronBar, 2}});
  put(2031, 102, {{Wood, 12}});
  // Each k is one metal across several product families: k = 1 gives 2033, 2037 and 2102, all from
  // ore 1007.
  for (int32_t k = 0; k < 4; ++k) {
    put(2032 + k, 107, {{ores[k], 6}, {Wood, 1}});
    put(2036 + k, 107, {{ores[k], 30}, {Wood, 1}});
    put(2101 + k, 107, {{ores[k], 10}, {Wood, 1}});
  }
  put(2100, 102, {{Wood, 15}});
  // These families stop after three metals, so the last ore, 1009, makes none of them.
  for (int32_t k = 0; k < 3; ++k) {
    put(2501 + k, 107, {{ores[k], 10}, {Wood, 1}});
    put(2550 + k, 107, {{ores[k], 20}, {Wood, 1}});
    put(2601 + k, 107, {{ores[k], 6}, {Wood, 1}});
    put(2805 + k, 107, {{ores[k], 10}, {Wood, 1}});
  }
  put(2510, 107, {{Fur, 2}, {Cloth, 4}});
  put(2511, 107, {{Fur, 2}, {Cloth, 4}});
  put(2801, 107, {{Fur, 2}, {Fur, 4}});
  put(2802, 107, {{ores[1], 10}, {Wood, 1}});
  put(2803, 107, {{ores[2], 10}, {Wood, 1}});
}

bool can_craft(int32_t product) {
  if (product == 0) return false;
  // Tested before the tutorial rules, so an open hint blocks crafting there too.
  if (craft_hint_open()) return false;
  const TCraftRequire& r = recipe_of(product);
  if (tutorial) {
    // Up to step 7 only the first workbench can be made, and only the first pair of its recipe is
    // tested.
    if (tutorial_step <= 7) {
      if (product != 102 || item_total(102) != 0) return false;
      const TCraftNeed& first = r.needs[0];
      return first.count <= 0 || item_total(first.item) >= first.count;
    }
    // Steps 8 to 10 test no ingredients: the tutorial can always be finished.
    if (tutorial_step == 8) return product == 104 && item_total(104) == 0;
    if (tutorial_step == 9) return product == 116 && item_total(116) < 2;
    if (tutorial_step == 10) return product == 20 && item_total(20) < 8;
    return false;
  }
  // An ingredient named in two pairs must be held in their summed count.
  for (const TCraftNeed& p : r.needs)
    if (p.count > 0 && item_total(p.item) < summed_need(r, p.item)) return false;
  return true;
}

// ---- the station search ----

void open_station(bool open) {
  // Cleared on each call, so walking away from a station forgets it. With `open` false the call
  // just refreshes this value.
  station = 0;
  if (!player) return;
  const MeshPlayer& p = *player;
  const int32_t x = round_even32(p.x), y = round_even32(p.y);
  const int32_t mx = round_even32(p.nmousex), my = round_even32(p.nmousey);
  // The first station in this order wins: the player's own cell and its two sides, then the aimed
  // cell, its sides and the two cells below it. From (10, 5) with a rounded aim of (3, 1) the
  // second group is (13, 6), (14, 6), (12, 6), (13, 5) and (13, 4).
  const int32_t probes[8][2] = {{x, y},           {x + 1, y},          {x - 1, y},
                                {x + mx, y + my}, {x + mx + 1, y + my}, {x + mx - 1, y + my},
                                {x + mx, y + my - 1}, {x + mx, y + my - 2}};
  for (const auto& c : probes) {
    const int32_t v = map_at(c[0], c[1]);
    if (is_station_block(v)) {
      station = v;
      break;
    }
  }
  // A screen opens only on a click, outside fight mode and with `open` set; otherwise the search
  // result is all that remains.
  if (station == 0 || !mouse_down || fightmode || !open) return;
  // The click is used up here, so it does not act on the new screen as well.
  mouse_down = false;
  switch (station) {
    case 114:
    case 115:
      init_potion_screen();
      screen_state = SCREEN_POTION;
      break;
    case 111:
      init_enchant_screen();
      // Searches for the station again; with `open` false it returns before this switch, so the
      // call goes no deeper.
      open_station(false);
      screen_state = SCREEN_ENCHANT;
      break;
    default:
      init_craft_screen();
      screen_state = SCREEN_CRAFT;
      break;
  }
  reset_scene_clock();
  player->richt = TRicht::oben;
  player->nrotateto = 0;
}

// ---- the craft screen ----

void clear_craftlist() { craft_list.fill(0); }

void init_craft_screen() {
  // `station` must be set before this call, because it picks the product list. The order of adding
  // matters too: the mouse code takes button 0 for Craft and button 1 for Quit. The texts come
  // before both, since they label them.
  reset_buttons();
  clear_craftlist();
  screen_flags[0] = 0;
  set_texts({{0, "Craft"},
             {1, "Press Esc to go back to the game, Press Space for the actions overview."},
             {2, "Cannot Craft"},
             {3, "need more material"},
             {4, "Press button to"},
             {5, "Press C or Escape to leave crafting and go back to the game."},
             {6, "Needed materials"},
             {7, "Click the Craft button to craft one workbench"},
             {8, "Choose and click the door on the left and click the Craft button to craft one "
                 "door"},
             {9, "Choose and click the jump board on the left and click the Craft button to "
                 "craft two jump boards"},
             {10, "Choose and click the stone brick on the left and click the Craft button to "
                  "craft eight stone bricks"},
             {11, "Choose to craft"},
             {12, "Quit Craft"},
             {13, "Craft a workbench"},
             {14, "Finish or stop the tutorial to enable crafting for other items."}});
  add_button(text(0), -1, false, 0, 0, 0, 430, 540, 0, 0.6f, 0.6f, false);
  add_button(text(12), -1, true, 0, 0, 0, 430, 610, 0, 0.6f, 0.6f, true);
  for (const StationList& l : station_lists) {
    if (l.block != station) continue;
    int32_t r = 0;
    for (const auto& row : l.rows) {
      // Turns the rows of the list into the column order of craft_list: row 1 of station 102,
      // {104, 116, 109}, goes to entries 1, 12 and 23.
      for (int32_t c = 0; c < 3; ++c) craft_list[size_t(11 * c + r)] = row[size_t(c)];
      ++r;
    }
  }
  craft_scroll = 0;
  craft_product = 0;
  hovered_button = -1;
  if (station <= 0) craft_product = 102;
  // At a station nothing is chosen yet, and can_craft refuses product 0, so the button starts
  // disabled there.
  enable_button(0, can_craft(craft_product));
}

void craft_action() {
  const int32_t product = craft_product;
  const TCraftRequire& r = recipe_of(product);
  // Takes the ingredients without asking can_craft again. Pairs are removed one by one, so 2801
  // loses 2 and then 4 Fur, the same 6 that summed_need asked for.
  for (const TCraftNeed& n : r.needs)
    if (n.count > 0) remove_items(n.item, n.count);
  add_itemslot(product, 1, true, true);
  playerdata.experience += product < 70 ? 4 : 7;
  ++playerdata.score;
  if (is_station_block(product)) play_at_player(58, 58);
  else play_at_player(47, 0);
  count_day(day_crafted);
  if (product == 102) built_workbench = true;
  // The craft may have used up the material for another one, or met the tutorial's limit, so the
  // button is judged anew.
  enable_button(0, can_craft(craft_product));
}

void craft_mouse_down(float x, float y) {
  // The click that closes the hint does nothing else. can_craft refused while it was open, so the
  // button has to be judged again.
  if (craft_hint_open()) {
    close_hint(8);
    enable_button(0, can_craft(craft_product));
    return;
  }
  if (hovered_button == 0) {
    craft_action();
    return;
  }
  if (hovered_button == 1) {
    leave_station_screen();
    return;
  }
  if (station <= 0) {
    craft_product = 102;
  } else {
    if (inf(x, 236, 390)) {
      if (inf(y, 20, 90) && --craft_scroll < 0) craft_scroll = 10;
      if (inf(y, 666, 740) && ++craft_scroll > 10) craft_scroll = 0;
    }
    // The nearest cell corner: the hover below tests against the cell's centre.
    const int32_t c = round_even32((x - 148) / 80);
    // At x 310, y 300 with craft_scroll 3 the column is 2 and the row 2 + 3 = 5, so k is 22 + 5 =
    // 27.
    int32_t r = round_even32((y - 134) / 80) + craft_scroll;
    if (r > 10) r -= 10;
    const int32_t k = 11 * c + r;
    // An index outside 0..32, as from a click left of the grid, chooses nothing instead of reading
    // past craft_list.
    craft_product = k >= 0 && k <= 32 ? craft_list[size_t(k)] : 0;
    if (craft_product > 5000) craft_product = 0;
  }
  enable_button(0, can_craft(craft_product));
}

void craft_mouse_move(float x, float y) {
  // Old lines go first, so leaving an item also removes its tooltip. After that the arrows, the
  // grid, the ingredients and the chosen product are tried in turn.
  for (auto& l : tooltip_lines) l.clear();
  if (station <= 0) {
    craft_product = 102;
  } else {
    if (inf(x, 230, 300) && inf(y, 16, 90)) {
      tooltip_lines[0] = "Scroll Up";
      return;
    }
    if (inf(x, 230, 300) && inf(y, 620, 710)) {
      tooltip_lines[0] = "Scroll Down";
      return;
    }
    const int32_t c = round_even32((x - 178) / 80), r = round_even32((y - 168) / 80);
    // The bound on the row keeps it inside its column: with craft_scroll 9 only the rows 0 and 1
    // on screen are read, as a third would show the next column's first product.
    if (in_range(c, 0, 2) && r >= 0 && craft_scroll + r <= 10) {
      const int32_t id = craft_list[size_t(11 * c + craft_scroll + r)];
      if (id > 0) get_iteminfo(id);
    }
  }
  const TCraftRequire& rec = recipe_of(craft_product);
  for (int32_t k = 0; k < 4; ++k) {
    const TCraftNeed& n = rec.needs[size_t(k)];
    // Skips and does not stop, because a recipe may have a gap: product 111 leaves its third pair
    // empty and still uses the fourth.
    if (n.count <= 0) continue;
    // The pairs fill a square of two by two, left to right and then down: k = 3 is at the lower
    // right.
    const bool right = k % 2 == 1, low = k >= 2;
    const bool hx = right ? inf(x, 832, 902) : inf(x, 752, 822);
    const bool hy = low ? inf(y, 360, 436) : inf(y, 356, 436);
    if (hx && hy) {
      get_iteminfo(n.item);
      return;
    }
  }
  if (craft_product > 0 && inf(x, 766, 846) && inf(y, 86, 206)) get_iteminfo(craft_product);
}

std::string craft_status() {
  // Besides returning the line to show, this writes msg_line2, so calling it is not free of
  // effects.
  std::string status;
  const int32_t p = craft_product;
  if (p > 0) {
    if (can_craft(p)) {
      status = text(4) + " " + text(0) + " " + item_name(p);
    } else {
      msg_line2 = text(5);
      status = text(2) + " " + item_name(p) + ": " + text(3) + " ";
      const TCraftRequire& r = recipe_of(p);
      for (size_t k = 0; k < r.needs.size(); ++k) {
        const TCraftNeed& n = r.needs[k];
        if (n.count <= 0) continue;
        bool named_before = false;
        // An item in two pairs is named once, at its first pair, and judged there by its summed
        // need.
        for (size_t j = 0; j < k; ++j) named_before |= r.needs[j].count > 0 && r.needs[j].item == n.item;
        if (!named_before && summed_need(r, n.item) > item_total(n.item))
          status += item_name(n.item) + " ";
      }
    }
  }
  // From here the tutorial replaces the line in steps 6 to 11: the instruction while its product
  // is lacking, then how to leave. In other steps the line above stands.
  if (!tutorial) return status;
  switch (tutorial_step) {
    case 5: msg_line2 = text(5); break;
    case 6:
    case 7:
      msg_line2.clear();
      status = item_total(102) > 0 ? text(5) : text(7);
      break;
    case 8:
      status = item_total(104) > 0 ? text(5) : text(8);
      msg_line2.clear();
      break;
    case 9: status = item_total(116) > 1 ? text(5) : text(9); break;
    case 10:
    case 11: status = item_total(20) > 7 ? text(5) : text(10); break;
    default: break;
  }
  return status;
}

std::vector<ItemDraw> craft_draws() {
  // Only collects what to draw, in order from back to front; do_Craft puts it on the screen. A
  // text with x -1 is meant to be centred.
  Plan P;
  const int32_t target = tutorial_target();
  if (station > 0) {
    P.pic(tex_arrow_up, 238, 20, 60, 60);
    P.pic(tex_arrow_down, 224, 654, 60, 60);
    P.border(120, 84, 372, 630);
    P.txt(text(11), 200, 104, 0.25f);
    for (int32_t i = 0; i < 5; ++i) {
      const int32_t r = craft_scroll + i;
      // Five rows are shown at most, fewer near the end: with craft_scroll 8 just rows 8, 9 and
      // 10.
      if (r > 10) break;
      for (int32_t c = 0; c < 3; ++c) {
        const int32_t id = craft_list[size_t(11 * c + r)];
        const float fi = 80.0f * float(i);
        // Empty cells hold 0, as does craft_product with nothing chosen; the first test keeps all
        // of them from showing as chosen.
        if (craft_product > 0 && id == craft_product) {
          P.pic(tex_slot_gold, 148 + 76.0f * float(c), 130 + fi, 80, 80);
          if (id > 0) P.icon(id, 130 + 80.0f * float(c), 136 + fi, 1.0f, can_craft(id));
          continue;
        }
        const bool ok = can_craft(id);
        P.pic(ok ? tex_slot_hell : tex_slot_silber, 148 + 80.0f * float(c), 134 + fi, 80, 80,
              0xAAFFFFFFu);
        if (id <= 0) continue;
        // The tutorial's target blinks.
        const bool blink_off = id == target && std::fmod(scene_time, 1.0) < 0.5;
        if (!blink_off) P.icon(id, 140 + 80.0f * float(c), 140 + fi, 0.8f, ok);
      }
    }
  } else {
    P.border(84, 84, 360, 480);
    P.txt(text(13), 130, 130, 0.3f);
    P.icon(102, 40, 150, 4.0f, can_craft(102));
  }
  if (tutorial && tutorial_step >= 7) P.txt(text(14), -1, 686, 0.16f);
  // The panel needs a product, and without a station init_craft_screen has already chosen the
  // workbench.
  if (station <= 0 || craft_product > 0) {
    const int32_t p = craft_product;
    P.border(730, 276, 902, 522);
    P.pic(tex_slot_silber, 780, 90, 140, 140);
    if (p > 0) P.icon(p, 766, 100, 1.4f, can_craft(p));
    P.txt(text(0) + " " + item_name(p), 780, 40, 0.2f);
    P.txt("in Inventory: " + std::to_string(item_total(p)), 780, 64, 0.2f);
    P.txt(text(6), 760, 314, 0.2f);
    const float fx[4] = {760, 840, 760, 840}, fy[4] = {336, 336, 416, 416};
    const float mx[4] = {752, 832, 750, 832}, my[4] = {350, 350, 454, 454};
    const float gx[4] = {766, 846, 766, 846}, gy[4] = {390, 390, 460, 460};
    for (int32_t k = 0; k < 4; ++k) P.pic(tex_slot_silber, fx[k], fy[k], 80, 80);
    const TCraftRequire& r = recipe_of(p);
    for (int32_t k = 0; k < 4; ++k) {
      const TCraftNeed& n = r.needs[size_t(k)];
      if (n.count <= 0) continue;
      P.icon(n.item, mx[k], my[k], 0.8f, true);
      P.txt("Got: " + std::to_string(item_total(n.item)), gx[k], gy[k], 0.16f);
      // Shows the count of this pair alone, while can_craft compares against the sum of all pairs
      // with the item.
      P.txt("Need: " + std::to_string(n.count), gx[k], gy[k] + 12, 0.16f);
    }
  }
  // A member of a local object is not moved by a plain return, so without std::move the list would
  // be copied.
  return std::move(P.d);
}

void do_Craft() {
  station_frame("Can not render in Craft", "Do_Craft", [] {
    set_text(text(0), false, 100, 16, 0.5f);
    std::vector<ItemDraw> d = craft_draws();
    // Centred texts carry x -1.
    for (ItemDraw& e : d)
      if (e.kind == ItemDraw::Text && e.x < 0) {
        // Drawn here with centring and then emptied, so draw_items does not write the same text
        // again at x -1.
        set_text(e.text, true, 0, e.y, e.scale);
        e.text.clear();
      }
    draw_items(d);
    g2::set_depth_test(false);
    // Asked for anew each frame, so the line follows the inventory and the tutorial step at once.
    const std::string status = craft_status();
    if (!status.empty()) draw_Hint(status);
    if (craft_hint_open()) set_hints(19);
    else draw_contexthelp();
  });
}

void reset_crafting() {
  // This empties the recipes too, so init_craftRequire must run again before has_recipe finds any.
  craftRequire.fill(TCraftRequire{});
  station = 0;
  clear_craftlist();
  craft_product = 0;
  craft_scroll = 0;
  reset_potions();
  enchant_choice = enchant_gem = enchant_extra = 0;
  enchant_first = -1;
}

}  // namespace vdx
