// Stand-in: the recipe table, the craft, de-craft, potion and enchant screens (the craft
// screen shows its title, and Esc or a click goes back to the game; the de-craft set-up only
// opens screen 20).
#include "character/crafting.h"

#include <string>

#include "screens/standins.h"
#include "screens/ui_state.h"
#include "shell/frameloop.h"
#include "shell/probe.h"

namespace vdx {

std::array<TPotionRecipe, 1000> potionrecipes{};
int32_t craft_product = 0;
int32_t station = 0;
std::array<int32_t, 3> mix_slots = {};
int32_t enchant_choice = 0, enchant_gem = 0, enchant_extra = 0;

namespace probe {
bool can_craft_answer = false;
int32_t decraft_screens = 0;
}

void init_craftRequire() {}
void open_station(bool open) { probe::note(open ? "open_station(1)" : "open_station(0)"); }
void init_craft_screen() {
  probe::note("init_craft_screen");
  standin_opened();
}
void start_DeCraft() {
  ++probe::decraft_screens;
  npc_talk = false;
  screen_state = SCREEN_DECRAFT;
}
bool can_craft(int32_t product) {
  probe::note("can_craft(" + std::to_string(product) + ")");
  return probe::can_craft_answer;
}

void do_Craft() { draw_standin(); }
void Do_Decraft() { clear_and_present(); }
void do_Potion() { clear_and_present(); }
void do_Enchant() { clear_and_present(); }

void reset_crafting() {
  potionrecipes = {};
  craft_product = 0;
  station = 0;
  mix_slots = {};
  enchant_choice = enchant_gem = enchant_extra = 0;
  probe::can_craft_answer = false;
  probe::decraft_screens = 0;
}

}  // namespace vdx
