#pragma once
// Stand-ins for the crafting station and craft screen until the character modules land.
#include <cstdint>

namespace vdx {

extern int32_t craft_product;  // product selected on the craft screen
extern bool can_craft_answer;  // what the stand-in can_craft answers
void open_station(bool open);
void init_craft_screen();
bool can_craft(int32_t product);

}  // namespace vdx
