// Stand-ins for screen routines whose modules have not landed; each goes when its module does.
#include "screens/stubs_input.h"
#include "screens/stubs_menu.h"
#include "shell/stubs_settings.h"
#include "world/level.h"

namespace vdx {

// world view
uint32_t sky_color = 0xFF000000u;

// talk
int32_t talk_page = 0;  // talk_npc: stand-in in actors/stubs_needs.cpp

// tutorial
bool tutorial_far = false;

// overview ring: overview_choice lives in selection.cpp, which hovers with it
// in-game frame
// saving, tutorial_done_timer: frame.cpp
int32_t portal_counter = 0;
// arena fights
int32_t arena_battles = 0;
// potion and enchant screens
std::array<int32_t, 3> mix_slots = {};
int32_t enchant_gem = 0, enchant_extra = 0;
// cursor actions
float work_bar = 0;  // craft_notice_timer: frame.cpp
// tips
bool tip_flag = false;
// hints
bool show_hints = true;

// extras, credits and help
void start_extras() {}
void start_credits() {}
void start_help() {}

void reset_screen_stubs_menu() {
  portal_counter = arena_battles = 0;
  mix_slots = {};
  enchant_gem = enchant_extra = 0;
  work_bar = 0;
  tip_flag = false;
  show_hints = true;
}

}  // namespace vdx
