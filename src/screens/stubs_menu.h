#pragma once
// Stand-ins for what the menus and the game start need of modules that have not landed: the
// state they own, and the least of their routines. Each goes when its owner lands.
#include <array>
#include <cstdint>

#include "screens/frame.h"
#include "screens/stubs_input.h"

namespace vdx {

// in-game frame
extern int32_t portal_counter;
// arena fights
extern int32_t arena_battles;
// potion and enchant screens
extern std::array<int32_t, 3> mix_slots;
extern int32_t enchant_gem, enchant_extra;
// cursor actions
extern float work_bar;
// tips
extern bool tip_flag;
// hints
extern bool show_hints;

// extras, credits and help
void start_extras();
void start_credits();
void start_help();

void reset_screen_stubs_menu();

}  // namespace vdx
