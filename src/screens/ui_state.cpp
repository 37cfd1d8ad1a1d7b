/*
 * Defines the overlay, input, capture, camera and message state shared between the screens and the
 * rest of the game. reset_ui_state puts each variable defined here back to its starting value, so
 * a new one needs the same value in its definition and in the reset.
 */
#include "screens/ui_state.h"

namespace vdx {

// Variables without an initialiser start as false or zero at namespace scope, which is what the
// reset assigns.
bool overview, portal_menu, portal_naming, building_naming, rest_dialog, npc_talk;
bool paused, quit_request, mouse_down, mouse_left, input_released, fightmode;
bool capture_mode, capture_started, capture_done;
int32_t capture_x1 = -1, capture_y1 = -1, capture_x2 = -1, capture_y2 = -1;
bool file_chosen, fkey_mode, sleeping;
// Slot 0 is a real slot, so use_slot needs -1 to say none.
int32_t selected_slot = 0, use_slot = -1;
float slot_delay = 0;
int32_t cursormode = 0;
float spell_cooldown = 0;
// A capture_zoom of 666 marks the zoom as off; end_capture in app_events.cpp restores the same
// value.
float camera_distance = 22.0f, capture_zoom = 666.0f, camera_pan = 0, camera_tilt = 0, zoom = 4.0f;
bool arenafight;
std::array<bool, 17> screenhints = {};
std::array<std::string, 4> hint_lines;
std::string msg_line1, msg_line2;
float msg_timer = 0;
std::string status_message;
float hurt_energy, quest_timer, award_timer, notice_timer, wander_timer, spawn_timer;
std::string edit_text, hover_text;
std::array<bool, 2> camera_catchup = {};
int32_t monster_density = 1;

void reset_ui_state() {
  overview = portal_menu = portal_naming = building_naming = rest_dialog = npc_talk = false;
  paused = quit_request = mouse_down = mouse_left = input_released = fightmode = false;
  capture_mode = capture_started = capture_done = false;
  capture_x1 = capture_y1 = capture_x2 = capture_y2 = -1;
  file_chosen = fkey_mode = sleeping = false;
  selected_slot = 0;
  use_slot = -1;
  slot_delay = spell_cooldown = 0;
  cursormode = 0;
  camera_distance = 22.0f;
  capture_zoom = 666.0f;
  camera_pan = camera_tilt = 0;
  zoom = 4.0f;
  arenafight = false;
  screenhints.fill(false);
  for (auto& l : hint_lines) l.clear();
  msg_line1.clear();
  msg_line2.clear();
  msg_timer = 0;
  status_message.clear();
  hurt_energy = quest_timer = award_timer = notice_timer = wander_timer = spawn_timer = 0;
  edit_text.clear();
  hover_text.clear();
  camera_catchup = {};
  monster_density = 1;
}

}  // namespace vdx
