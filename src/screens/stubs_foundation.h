#pragma once
// Stand-ins for the screens until they land: set-ups that set nothing up, frame methods that
// clear and present.
#include <cstdint>

#include "screens/frame.h"
#include "screens/input_routing.h"

namespace vdx {

void start_menu(bool bolNeu, bool bolnurText);
void start_game(bool bolRestart);
void start_high();

void do_menu();        // 1, 2, 3
void do_extras();      // 4
void do_credits();     // 5
void do_help();        // 6
void do_options();     // 7
void do_high();        // 11
void do_highonline();  // 12
void do_Controls();    // 28
void do_Confirm();     // 30

// How often each stand-in ran, for tests.
extern int32_t start_menu_calls, start_game_calls, do_menu_calls;

void reset_screen_stubs();

}  // namespace vdx
