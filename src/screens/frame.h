#pragma once
// One frame of the game screen (8) and of the game-over screen (10), the pause box and the
// talk overlay.
#include <string>

namespace vdx {

void do_action();
void show_pause();
void draw_talkview();

// A save of character and world is pending; the frame carries it out after presenting. Quitting
// to the menu leaves it set until the next game start clears it.
extern bool saving;
// The last pending save left the character or the world unwritten.
extern bool save_failed;
// Seconds the pause box has shown the current tip.
extern float pause_tip_timer;
// While above 0 the message line shows the crafting notice.
extern float craft_notice_timer;
// While above 0 the tutorial-finished banner shows.
extern float tutorial_done_timer;
// Inventory slot of the item the current tutorial step asks for (100 none).
extern int32_t tutorial_slot;

// The message line's text of this frame by its rules (timers counted down, context hints
// raised); empty when nothing is to be said.
std::string message_line_text();

// The portal counter (the arena's clock is the creatures').
extern int32_t portal_counter;

void reset_frame();

}  // namespace vdx
