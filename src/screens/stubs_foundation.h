#pragma once
// Stand-ins for the screens until they land: set-ups that set nothing up, frame methods that
// clear and present.
#include <cstdint>

#include "screens/frame.h"
#include "screens/input_routing.h"
#include "screens/game_start.h"
#include "screens/menu.h"

namespace vdx {

void start_high();

void do_extras();      // 4
void do_credits();     // 5
void do_help();        // 6
void do_options();     // 7
void do_high();        // 11
void do_highonline();  // 12
void do_Controls();    // 28
void do_Confirm();     // 30


void reset_screen_stubs();

}  // namespace vdx
