// Stand-in: the inventory, equipment and character screens; the trade's set-up only opens
// screen 17.
#include "character/item_screens.h"

#include "screens/ui_state.h"
#include "shell/frameloop.h"
#include "shell/probe.h"

namespace vdx {

namespace probe {
int32_t equipment_screens = 0;
int32_t trade_screens = 0;
}

void init_inventory_screen() { probe::note("init_inventory_screen"); }
void init_equipment_screen() { ++probe::equipment_screens; }
void init_char_screen() {}
void start_Trade() {
  ++probe::trade_screens;
  screen_state = 17;
  mouse_down = false;
}

void do_Inventory() { clear_and_present(); }
void do_Char() { clear_and_present(); }
void do_Dress() { clear_and_present(); }
void FormDblClick() {}

void reset_item_screens() { probe::equipment_screens = probe::trade_screens = 0; }

}  // namespace vdx
