#pragma once
// Stand-ins for the character subsystem until it lands: the record fields the shell touches,
// the creature looks and the crafting screens' frames.
#include <cstdint>

#include "character/player.h"

namespace vdx {


void init_npclooks();

void do_Craft();      // 19
void Do_Decraft();    // 20
void do_Potion();     // 25
void do_Enchant();    // 26

void reset_character_stubs();

}  // namespace vdx
