#pragma once
// The main menu (screen 1) over its drifting background world.
#include <cstdint>
namespace vdx {
void start_menu(bool bolNeu, bool bolnurText);
// The frame of screens 1, 2 and 3.
void do_menu();
// The press branch of screen 1.
void menu_mouse_down(int32_t button, int32_t x, int32_t y);
}  // namespace vdx
