#pragma once
// The game's handling of the engine's key and mouse events; the application's overrides call
// these after the engine's own handling. Keys come as DirectInput scan codes, buttons as
// 0 left, 1 right, 2 middle; the mouse move as the movement since the last event.
#include <cstdint>

namespace vdx {

void app_key_down(int scan);
void app_key_up(int scan);
void app_mouse_down(int button);
void app_mouse_up(int button);
void app_mouse_move(int dx, int dy);
void app_wheel_move(int delta);

// The player's aim point before the latest mouse move.
extern float prev_aim_x, prev_aim_y;

// Fixed scan codes of the shortcuts that no binding changes.
constexpr int SCAN_ESC = 1;
constexpr int SCAN_SPACE = 57;
constexpr int SCAN_F1 = 59;
constexpr int SCAN_F10 = 68;
constexpr int SCAN_L = 38;
constexpr int SCAN_IGNORED = 27;

void reset_app_events();

}  // namespace vdx
