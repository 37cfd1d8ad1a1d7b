/*
 * Defines the shared overlay and input state with one reset that closes everything; a flag left
 * out of that function would stay set across a reset.
 */
#include "shell/overlays.h"

namespace vdx {

bool overview, portal_menu, portal_naming, building_naming, rest_dialog, npc_talk;
bool paused, quit_request, sleeping, file_chosen, fkey_mode;
int32_t cursormode = 0;
std::string edit_text;
bool mouse_down, mouse_left, input_released;

void reset_overlays() {
  overview = portal_menu = portal_naming = building_naming = rest_dialog = npc_talk = false;
  paused = quit_request = sleeping = file_chosen = fkey_mode = false;
  cursormode = 0;
  edit_text.clear();
  mouse_down = mouse_left = input_released = false;
}

}  // namespace vdx
