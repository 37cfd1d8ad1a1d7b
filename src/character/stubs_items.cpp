/*
 * Holds the recipe table, zeroed at start, and the enchanting choice.
 */
#include "character/stubs_items.h"

namespace vdx {

std::array<TPotionRecipe, 1000> potionrecipes{};
int32_t enchant_choice = 0;

}  // namespace vdx
