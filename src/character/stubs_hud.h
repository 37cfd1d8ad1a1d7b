#pragma once
// Stand-ins for the item screens' set-ups the cursor opens, until they land.
namespace vdx {

void init_inventory_screen();  // 17
void init_char_screen();       // 18

}  // namespace vdx
