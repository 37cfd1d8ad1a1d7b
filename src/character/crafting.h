#pragma once
// The recipe table, the work stations and their screens: crafting (19), de-crafting (20),
// cooking and potions (25, potions.h) and enchanting (26).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "character/item_screens.h"

#include "character/potions.h"

namespace vdx {

// One recipe: the station it belongs to and up to four {item, count} pairs (count 0: empty).
struct TCraftNeed {
  int32_t item = 0;
  int32_t count = 0;
};
struct TCraftRequire {
  int32_t station = 0;
  std::array<TCraftNeed, 4> needs{};
};
constexpr int32_t craft_record_count = 3000;
extern std::array<TCraftRequire, craft_record_count> craftRequire;
// The recipe of a product; an all-empty one for ids without a record (3000 and above).
const TCraftRequire& recipe_of(int32_t product);
bool has_recipe(int32_t product);

// The block value of the station beside the player found by the last open_station.
extern int32_t station;
// The craft screen's product list: column c, row r is entry 11c + r; 0 an empty cell.
extern std::array<int32_t, 33> craft_list;
// The product chosen on the craft screen; the de-craft screen's chosen item too.
extern int32_t craft_product;
extern int32_t craft_scroll;  // 0..10, the first list row shown

// The enchanting screen: the gear chosen and where it came from (1..12 an equipment search
// position, 100 + i inventory slot i, -1 none), its crystal and its element.
extern int32_t enchant_choice, enchant_first, enchant_gem, enchant_extra;

bool is_station_block(int32_t v);

// The recipe table from its literals; every main-menu set-up runs it.
void init_craftRequire();
// Whether the player may craft one piece of the product now.
bool can_craft(int32_t product);

// Finds the station beside the player; with `open` and a pending click outside fight mode
// it opens that station's screen.
void open_station(bool open);
void clear_craftlist();
void init_craft_screen();
// The craft button's action: takes the recipe, adds one product.
void craft_action();
void do_Craft();  // screen 19
void craft_mouse_down(float x, float y);
void craft_mouse_move(float x, float y);
// What the frame shows: the list, the Work Bench panel, the recipe panel; and the status line
// (it may set the second message line, as the frame does).
std::vector<ItemDraw> craft_draws();
std::string craft_status();

// Sets the de-craft screen (20) up and opens it; the talk ends.
void start_DeCraft();
bool decraft_enabled();
void Do_Decraft();  // screen 20
void decraft_mouse_down(float x, float y);
void decraft_mouse_move(float x, float y);
std::vector<ItemDraw> decraft_draws();

void init_enchant_screen();
void next_enchantitem(int32_t after, bool retry);
void next_enchantgem(int32_t after);
void next_enchantextra(int32_t after);
// Button 0: true when an item was enchanted.
bool enchant_item();
void do_Enchant();  // screen 26
void enchant_mouse_down(float x, float y);
void enchant_mouse_move(float x, float y);
std::vector<ItemDraw> enchant_draws();
std::string enchant_status();

void reset_crafting();

}  // namespace vdx
