#pragma once
// What is open over the game screen and the input it waits for. The screens set it; the
// shell, world, actors and story read it to know whether the game is in front.
#include <cstdint>
#include <string>

namespace vdx {

// Overlays of the game screen; at most one is open at a time.
extern bool overview, portal_menu, portal_naming, building_naming, rest_dialog, npc_talk;
extern bool paused;
extern bool quit_request;    // Esc pressed outside a menu
extern bool sleeping;
extern bool file_chosen;
extern bool fkey_mode;
extern int32_t cursormode;
extern std::string edit_text;  // the name being typed
extern bool mouse_down;      // a button went down over the world and a click is pending
extern bool mouse_left;      // the held button is the left one
extern bool input_released;  // released since the last placement

void reset_overlays();

}  // namespace vdx
