/*
 * Gives each item screen a frame that only clears and presents, and makes the double click do
 * nothing. The reset hands over to reset_playerdata.
 */
#include "character/stubs_foundation.h"

#include "shell/stubs_foundation.h"

namespace vdx {


void do_Inventory() { clear_and_present(); }
void do_Char() { clear_and_present(); }
void do_Craft() { clear_and_present(); }
void Do_Decraft() { clear_and_present(); }
void do_Potion() { clear_and_present(); }
void do_Enchant() { clear_and_present(); }
void do_Dress() { clear_and_present(); }
void FormDblClick() {}

void reset_character_stubs() { reset_playerdata(); }

}  // namespace vdx
