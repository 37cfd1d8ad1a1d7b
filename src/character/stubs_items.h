#pragma once
// Stand-ins for the crafting modules (potion recipes, enchanting) until they land.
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

// The item chosen on the enchanting screen.
extern int32_t enchant_choice;

}  // namespace vdx
