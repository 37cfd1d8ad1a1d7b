/*
 * Remembers the latest input state in file-wide variables that setters overwrite and getters read;
 * key and button numbers out of range are ignored when set and read as not held.
 */
#include "engine/input.h"

#include <array>

namespace g2 {

static std::array<bool, 256> keys = {};
static std::array<bool, 3> buttons = {};
// Half of 65535, rounded down: both axes start centred.
static int jx = 32767, jy = 32767;
static int ptr_x = 0, ptr_y = 0;

bool key_held(int scan) { return scan > 0 && scan < 256 && keys[scan]; }
void set_key_held(int scan, bool held) {
  if (scan > 0 && scan < 256) keys[scan] = held;
}
bool mouse_held(int b) { return b >= 0 && b < 3 && buttons[b]; }
void set_mouse_held(int b, bool held) {
  if (b >= 0 && b < 3) buttons[b] = held;
}
int joy_x() { return jx; }
int joy_y() { return jy; }
void set_joy(int x, int y) {
  jx = x;
  jy = y;
}
int pointer_x() { return ptr_x; }
int pointer_y() { return ptr_y; }
void set_pointer(int x, int y) {
  ptr_x = x;
  ptr_y = y;
}
void reset_input() {
  ptr_x = ptr_y = 0;
  keys.fill(false);
  buttons.fill(false);
  jx = jy = 32767;
}

}  // namespace g2
