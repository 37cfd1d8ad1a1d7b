#pragma once
// What the HUD, the cursor and the hints read of the in-game frame, which has not landed: its
// variables, defined in stubs_screens.cpp. They go when the frame does.
#include <cstdint>

namespace vdx {

// A save of character and world is pending; the frame carries it out after presenting.
extern bool saving;
// While above 0 the message line shows the crafting notice.
extern float craft_notice_timer;
// Inventory slot of the item the current tutorial step asks for (100 none).
extern int32_t tutorial_slot;

}  // namespace vdx
