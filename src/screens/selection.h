#pragma once
// Character and world selection (screens 2 and 3).
#include <cstdint>
namespace vdx {
void start_gamemenu(bool isChar);
void load_continueinfo();
void save_continueinfo();
// The press and move branches of screens 2 and 3 (1024 x 768 layout positions).
void gamemenu_mouse_down(int32_t button, int32_t x, int32_t y);
void gamemenu_mouse_move(int32_t x, int32_t y);
// A typed character while a name is being entered on screens 2 and 3.
void gamemenu_key_press(char ch);
}  // namespace vdx
