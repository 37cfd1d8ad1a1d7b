#include "engine/stubs_settings.h"

namespace g2 {

static int px = 0, py = 0;

void pointer_screen_pos(int& x, int& y) {
  x = px;
  y = py;
}
void set_pointer_screen_pos(int x, int y) {
  px = x;
  py = y;
}

}  // namespace g2
