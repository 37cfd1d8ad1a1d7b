#include "screens/ui_state.h"

namespace vdx {

bool overview, portal_menu, portal_naming, building_naming, rest_dialog, npc_talk;
bool paused, quit_request, mouse_down, mouse_left, input_released, fightmode;
bool file_chosen, fkey_mode, sleeping;
int32_t cursormode = 0;
float spell_cooldown = 0;
bool arenafight;
std::array<bool, 17> screenhints = {};
std::array<std::string, 4> hint_lines;
std::string msg_line1, msg_line2;
float msg_timer = 0;
std::string status_message;
float hurt_energy, quest_timer, award_timer, notice_timer, wander_timer, spawn_timer;
std::string edit_text, hover_text;
int32_t monster_density = 1;

void reset_ui_state() {
  overview = portal_menu = portal_naming = building_naming = rest_dialog = npc_talk = false;
  paused = quit_request = mouse_down = mouse_left = input_released = fightmode = false;
  file_chosen = fkey_mode = sleeping = false;
  spell_cooldown = 0;
  cursormode = 0;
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
  monster_density = 1;
}

}  // namespace vdx
