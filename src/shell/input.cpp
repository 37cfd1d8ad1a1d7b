#include "shell/input.h"

#include "engine/input.h"
#include "engine/joystick.h"
#include "shell/settings.h"

namespace vdx {

namespace {

// Only input mode 0 (keyboard) reads the keys; any other mode leaves the player to the stick.
bool keyboard_mode(int32_t player) {
  return (player == 1 && cfg_inputpl1 == 0) || (player == 2 && cfg_inputpl2 == 0);
}

// The stick counts only while a device is there: a missing one reads 0, 0, which would be
// left and up held.
bool stick_on() { return cfg_joystick && g2::joystick_present(); }

}  // namespace

bool input_left(int32_t player) {
  bool pressed = false;
  if (keyboard_mode(player)) pressed = g2::key_held(key_left1) || g2::key_held(key_left2);
  if (!pressed && stick_on()) pressed = g2::joy_x() < 19000;
  return pressed;
}

bool input_right(int32_t player) {
  bool pressed = false;
  if (keyboard_mode(player)) pressed = g2::key_held(key_right1) || g2::key_held(key_right2);
  if (!pressed && stick_on()) pressed = g2::joy_x() > 48000;
  return pressed;
}

bool input_up(int32_t player) {
  bool pressed = false;
  if (keyboard_mode(player)) pressed = g2::key_held(key_up1) || g2::key_held(key_up2);
  if (!pressed && stick_on()) pressed = g2::joy_y() < 19000;
  return pressed;
}

bool input_down(int32_t player) {
  bool pressed = false;
  if (keyboard_mode(player)) pressed = g2::key_held(key_down1) || g2::key_held(key_down2);
  if (!pressed && stick_on()) pressed = g2::joy_y() > 48000;
  return pressed;
}

}  // namespace vdx
