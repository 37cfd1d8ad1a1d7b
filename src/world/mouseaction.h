#pragma once
// The one routine through which the player's hand changes the world: digging, picking and
// felling, taking objects down, back walls, placing blocks and objects, flying on the broom,
// and moving a stack between an action-bar slot and the hand. It is called again and again
// while a button or key is held and compares the growing hold value with the work time.
#include <cstdint>

namespace vdx {

// bolLeft: the left button or an action-bar key; nslot: that key's slot 0..9, -1 for a button.
// What a click means (cursormode, cursor_in_reach) was decided by the cursor logic before.
void Mouseaction(bool bolLeft, int32_t nslot);

}  // namespace vdx
