#pragma once
// The inventory, container and trade screen, the equipment screen and the character screen.
#include <cstdint>

namespace vdx {

void init_inventory_screen();  // 17
void init_equipment_screen();  // 29
void init_char_screen();       // 18
// Sets the trade mode up for the NPC talked to and opens screen 17.
void start_Trade();

void do_Inventory();  // 17
void do_Char();       // 18
void do_Dress();      // 29
// The window's double-click handler (equipment screen).
void FormDblClick();

void reset_item_screens();

namespace probe {
extern int32_t equipment_screens;  // init_equipment_screen calls
extern int32_t trade_screens;      // start_Trade calls
}

}  // namespace vdx
