#pragma once
// Stand-ins for the screens until they land: set-ups that set nothing up, frame methods that
// clear and present, window handlers that ignore their events.
#include <cstdint>

#include "screens/game_start.h"
#include "screens/menu.h"

namespace vdx {

void start_high();

void do_extras();      // 4
void do_credits();     // 5
void do_help();        // 6
void do_options();     // 7
void do_action();      // 8, 10
void do_high();        // 11
void do_highonline();  // 12
void do_Controls();    // 28
void do_Confirm();     // 30

// The main window's events (virtual keys, client pixels).
void FormKeyDown(int32_t vk, int32_t mods);
void FormKeyPress(char ch);
void FormMouseDown(int32_t button, int32_t mods, int32_t x, int32_t y);
void FormMouseMove(int32_t mods, int32_t x, int32_t y);
void FormMouseUp(int32_t button, int32_t mods, int32_t x, int32_t y);

void reset_screen_stubs();

}  // namespace vdx
