#pragma once
// The recipe table, the craft and de-craft screens, cooking and potions, and enchanting.
#include <array>
#include <cstdint>

namespace vdx {

struct TPotionRecipe {
  int32_t ingredient1 = 0, ingredient2 = 0, ingredient3 = 0;
  int32_t result = 0;
  uint8_t active = 0;
  uint8_t known = 0;
};
extern std::array<TPotionRecipe, 1000> potionrecipes;

// The product selected on the craft screen.
extern int32_t craft_product;
// The potion screen's three ingredient slots.
extern std::array<int32_t, 3> mix_slots;
// The enchanting screen: the item chosen, its gem and the extra.
extern int32_t enchant_choice, enchant_gem, enchant_extra;

// The recipe table from its literals.
void init_craftRequire();
// Block code of the work station open_station(false) found near the player; 0 or less none.
extern int32_t station;
// Opens (or leaves) the crafting station the player stands at.
void open_station(bool open);
void init_craft_screen();
// Sets the de-craft screen (20) up and opens it; the talk ends.
void start_DeCraft();
// Whether the character can craft the product now.
bool can_craft(int32_t product);

void do_Craft();    // screen 19
void Do_Decraft();  // screen 20
void do_Potion();   // screen 25
void do_Enchant();  // screen 26

void reset_crafting();

namespace probe {
extern bool can_craft_answer;  // what can_craft answers
extern int32_t decraft_screens;  // start_DeCraft calls
}

}  // namespace vdx
