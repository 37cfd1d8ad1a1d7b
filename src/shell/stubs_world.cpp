/*
 * Holds the screen, timing and loading globals with their starting values, and turns held keys or
 * the joystick position into left and right.
 */
#include "shell/stubs_world.h"

#include "engine/input.h"
#include "shell/settings.h"

namespace vdx {

uint8_t screen_state = 0;
std::array<uint8_t, 4> screen_flags = {};
double frametime = 0.02;
float framefactor = 0.05f;
std::string loading_text;
int32_t loadstep_count = 0;

void do_loadstep() { ++loadstep_count; }

static bool uses_keys(int p) {
  return (p == 1 && cfg_inputpl1 == 0) || (p == 2 && cfg_inputpl2 == 0);
}

bool input_left(int p) {
  bool pressed = uses_keys(p) && (g2::key_held(key_left1) || g2::key_held(key_left2));
  // The joystick is asked only when no key counted. Readings from 19000 to 48000 are neutral:
  // 30000 is neither left here nor right in input_right.
  if (!pressed && cfg_joystick) pressed = g2::joy_x() < 19000;
  return pressed;
}

bool input_right(int p) {
  bool pressed = uses_keys(p) && (g2::key_held(key_right1) || g2::key_held(key_right2));
  if (!pressed && cfg_joystick) pressed = g2::joy_x() > 48000;
  return pressed;
}

void reset_shell_stubs() {
  screen_state = 0;
  screen_flags = {};
  frametime = 0.02;
  framefactor = 0.05f;
  loading_text.clear();
  loadstep_count = 0;
}

}  // namespace vdx
