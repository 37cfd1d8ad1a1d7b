#pragma once
// The game's handling of the engine's key and mouse events; the application's overrides call
// these after the engine's own handling.
namespace vdx {

void app_key_down(int scan);
void app_key_up(int scan);
void app_mouse_down(int button);
void app_mouse_up(int button);
void app_mouse_move(int dx, int dy);
void app_wheel_move(int delta);

}  // namespace vdx
