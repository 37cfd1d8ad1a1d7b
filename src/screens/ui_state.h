#pragma once
// The in-game overlay and input state that the screens own and the shell, world and actors
// read and set.
#include <array>
#include <cstdint>
#include <string>

namespace vdx {

// Overlays of the game screen; at most one is open at a time.
extern bool overview, portal_menu, portal_naming, building_naming, rest_dialog, npc_talk;
extern bool paused;
extern bool quit_request;   // Esc pressed outside a menu
extern bool mouse_down;     // a button went down over the world and a click is pending
extern bool mouse_left;     // the held button is the left one
extern bool input_released; // released since the last placement
extern bool fightmode;
extern bool capture_mode, capture_started, capture_done;
extern int32_t capture_x1, capture_y1, capture_x2, capture_y2;  // -1 not set
extern bool file_chosen;
extern bool fkey_mode;
extern bool sleeping;
extern int32_t selected_slot;  // 0..9, -1 none
extern int32_t use_slot;       // -1 none
extern float slot_delay;
extern int32_t cursormode;
extern float spell_cooldown;
extern float camera_distance, capture_zoom, camera_pan, camera_tilt, zoom;  // capture_zoom 666 = off
extern bool arenafight;

// First-visit hints: 0 inventory, 1 trade, 2 open container, 3 in-game menu, 4 equipment,
// 5 game controls, 6 character, 7 fight, 8 craft, 9 map, 10 history, 11 awards, 12 quests,
// 13 arcade game, 14 de-craft, 15 enchant, 16 potion.
extern std::array<bool, 17> screenhints;
extern std::array<std::string, 4> hint_lines;  // the open hint; first empty when none

extern std::string msg_line1, msg_line2;
extern float msg_timer;
extern std::string status_message;
extern float hurt_energy, quest_timer, award_timer, notice_timer, wander_timer, spawn_timer;
extern std::string edit_text;
extern std::string hover_text;
extern std::array<bool, 2> camera_catchup;
extern int32_t monster_density;

void reset_ui_state();

}  // namespace vdx
