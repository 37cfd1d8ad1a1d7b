#pragma once
// Stand-ins until the character record lands: the two fields the voice set is chosen by.
#include <cstdint>

namespace vdx {

int32_t playerdata_gender();  // 0 male, 1 female
int32_t playerdata_class();   // 0 Warrior, 1 Miner, 2 Wizard

}  // namespace vdx
