#pragma once
// Secret potion recipes of a world and the potion screen (25) at the two cauldrons.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "character/item_screens.h"

namespace vdx {

struct TPotionRecipe {
  int32_t ingredient1 = 0, ingredient2 = 0, ingredient3 = 0;
  int32_t result = 0;  // 0 for a remembered failure
  uint8_t active = 0;  // 1: a recipe that makes `result`
  uint8_t known = 0;   // 1: the player has mixed this combination
};
constexpr size_t potion_recipe_size = 20;
constexpr int32_t potion_recipe_count = 1000;
extern std::array<TPotionRecipe, potion_recipe_count> potionrecipes;

// Record images. The ".pot" file comes from outside: a record with an ingredient or result
// outside 0..4999, or an active one that makes nothing, reads as empty.
void read_potionrecipe(const uint8_t* p, TPotionRecipe& r);
void write_potionrecipe(uint8_t* p, const TPotionRecipe& r);

// The three ingredient slots (item ids, 0 empty), the last thing made and how long its
// picture stays.
extern std::array<int32_t, 3> mix_slots;
extern int32_t mix_result;
extern float mix_result_timer;

void init_potion_screen();
// Moves ingredient slot `slot` (1..3) on from its current item `after`.
void next_potioningredient(int32_t after, int32_t slot);
// Button 0: true when a meal was cooked or a recipe matched.
bool cook_or_mix();
void do_Potion();  // screen 25
void potion_mouse_down(float x, float y);
void potion_mouse_move(float x, float y);
std::vector<ItemDraw> potion_draws();
// The found-rows panels draw the rows that fit inside their borders.
constexpr int32_t potion_rows_shown = 8, failure_rows_shown = 5;

void reset_potions();

}  // namespace vdx
