#pragma once
// Stand-ins for the character subsystem until it lands: the record fields the shell touches,
// and the item screens' frames.
#include <cstdint>

#include "character/player.h"

namespace vdx {


void do_Inventory();  // 17
void do_Char();       // 18
void do_Craft();      // 19
void Do_Decraft();    // 20
void do_Potion();     // 25
void do_Enchant();    // 26
void do_Dress();      // 29
void FormDblClick();

void reset_character_stubs();

}  // namespace vdx
