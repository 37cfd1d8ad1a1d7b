// Stand-in: the trade screen's set-up, texts and button
#include "character/item_screens.h"

#include "screens/ui_state.h"
#include "shell/frameloop.h"

namespace vdx {

namespace probe {
int32_t trade_screens = 0;
}

void start_Trade() {
  ++probe::trade_screens;
  screen_state = 17;
  mouse_down = false;
}

}  // namespace vdx
