#include "shell/input.h"

#include "engine/input.h"
#include "shell/settings.h"

namespace vdx {

namespace {

// Only input mode 0 (keyboard) reads the keys; any other mode leaves the player to the stick.
bool keyboard_mode(int32_t player) {
  return (player == 1 && cfg_inputpl1 == 0) || (player == 2 && cfg_inputpl2 == 0);
}

}  // namespace

bool input_left(int32_t player) {
  bool pressed = false;
  if (keyboard_mode(player)) pressed = g2::key_held(key_left1) || g2::key_held(key_left2);
  if (!pressed && cfg_joystick) pressed = g2::joy_x() < 19000;
  return pressed;
}

bool input_right(int32_t player) {
  bool pressed = false;
  if (keyboard_mode(player)) pressed = g2::key_held(key_right1) || g2::key_held(key_right2);
  if (!pressed && cfg_joystick) pressed = g2::joy_x() > 48000;
  return pressed;
}

bool input_up(int32_t player) {
  bool pressed = false;
  if (keyboard_mode(player)) pressed = g2::key_held(key_up1) || g2::key_held(key_up2);
  if (!pressed && cfg_joystick) pressed = g2::joy_y() < 19000;
  return pressed;
}

bool input_down(int32_t player) {
  bool pressed = false;
  if (keyboard_mode(player)) pressed = g2::key_held(key_down1) || g2::key_held(key_down2);
  if (!pressed && cfg_joystick) pressed = g2::joy_y() > 48000;
  return pressed;
}

}  // namespace vdx
