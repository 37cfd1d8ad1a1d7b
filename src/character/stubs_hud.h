#pragma once
// Stand-ins for the item screens' set-up the cursor opens, until they land.
namespace vdx {

void init_inventory_screen();  // 17

}  // namespace vdx
