// Stand-in: the de-craft screen's set-up, texts and buttons
#include "character/crafting.h"

#include "screens/ui_state.h"
#include "shell/frameloop.h"

namespace vdx {

namespace probe {
int32_t decraft_screens = 0;
}

void start_DeCraft() {
  ++probe::decraft_screens;
  npc_talk = false;
  screen_state = 20;
}

}  // namespace vdx
