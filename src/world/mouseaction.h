#pragma once
// The one routine through which the player's hand changes the world: digging, picking and
// felling, taking objects down, back walls, placing blocks and objects, flying on the broom,
// and moving a stack between an action-bar slot and the hand. It is called again and again
// while a button or key is held and compares the growing hold value with the work time.
#include <cstdint>

namespace vdx {

// Tool work: cool-down, climb or flight gauge and the cell it is shown at, share done.
extern float action_timer;
extern float flight_gauge;
extern float action_cell_x, action_cell_y;
extern float action_progress;
// The item the cursor logic puts in the player's hand.
extern int32_t hand_item;
// 1 while a dig runs (the dug block shakes), and the seconds after an axe blow on a trunk.
extern float dig_shake;
extern float dig_effect_timer;
// bolLeft: the left button or an action-bar key; nslot: that key's slot 0..9, -1 for a button.
// What a click means (cursormode, cursor_in_reach) was decided by the cursor logic before.
void Mouseaction(bool bolLeft, int32_t nslot);

void reset_mouseaction();

}  // namespace vdx
