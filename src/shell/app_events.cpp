#include "shell/app_events.h"

namespace vdx {

// Interim: the shortcuts land with the key handling.
void app_key_down(int) {}
void app_key_up(int) {}
void app_mouse_down(int) {}
void app_mouse_up(int) {}
void app_mouse_move(int, int) {}
void app_wheel_move(int) {}

}  // namespace vdx
