/*
 * Answers with the window layer's pointer position while a window exists, otherwise with the last
 * position set here, initially 0, 0.
 */
#include "engine/stubs_settings.h"

#include <cstdint>

#include "engine/window.h"

namespace g2 {

static int px = 0, py = 0;

void pointer_screen_pos(int& x, int& y) {
  if (window::exists()) {
    int32_t wx = 0, wy = 0;
    window::pointer_screen_pos(wx, wy);
    x = wx;
    y = wy;
    return;
  }
  x = px;
  y = py;
}
void set_pointer_screen_pos(int x, int y) {
  px = x;
  py = y;
}

}  // namespace g2
